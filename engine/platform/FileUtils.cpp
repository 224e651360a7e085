/*
 * Turns resource names into paths on disk and reads and writes whole files through stdio and POSIX
 * calls. A lookup runs from fullPathForFilename through getPathForFilename, which joins one root,
 * search path and resolution folder and tests the result; reading by name starts with that lookup.
 * Writing takes the path as given and does not consult the search lists. The root and the lists
 * live in one shared instance and are combined anew on each lookup, so a change applies from the
 * next call.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// An empty path stays empty: turned into "/", it would make a relative path absolute once joined.
std::string withTrailingSlash(const std::string& path) {
    if (path.empty() || path.back() == '/')
        return path;
    return path + "/";
}

// stat follows symbolic links, so a link to a file counts, while a folder of that name does not.
bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "/a/b.txt" gives "/a"; "b.txt" and "/b.txt" both give an empty string, which writeFile takes as
// no folder to create.
std::string parentFolder(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() : resolutions_{""} {}

const FileAccess& fileAccess() {
    return *FileUtils::getInstance();
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

void FileUtils::setResourceRootPath(const std::string& root) {
    root_ = withTrailingSlash(root);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string normalized = withTrailingSlash(path);
    if (front)
        searchPaths_.insert(searchPaths_.begin(), normalized);
    else
        searchPaths_.push_back(normalized);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& path : paths) addSearchPath(path);
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    resolutions_.clear();
    for (const std::string& folder : order) resolutions_.push_back(withTrailingSlash(folder));
    // The list keeps at least one entry because both searches in fullPathForFilename loop over it:
    // with none, no file would be found, not even in the root.
    if (resolutions_.empty())
        resolutions_.push_back("");
}

void FileUtils::addSearchResolutionsOrder(const std::string& folder, bool front) {
    std::string normalized = withTrailingSlash(folder);
    if (front)
        resolutions_.insert(resolutions_.begin(), normalized);
    else
        resolutions_.push_back(normalized);
}

// The root is joined here and not when a path is added, so setResourceRootPath may be called
// before or after addSearchPath.
std::string FileUtils::resolveSearchPath(const std::string& searchPath) const {
    return isAbsolutePath(searchPath) ? searchPath : root_ + searchPath;
}

std::string FileUtils::getPathForFilename(const std::string& filename, const std::string& resolutionFolder,
                                          const std::string& searchPath) const {
    if (filename.empty())
        return std::string();
    // With root "/game/", search path "res", folder "hd" and name "a.png" this tests
    // "/game/res/hd/a.png".
    std::string candidate =
        resolveSearchPath(withTrailingSlash(searchPath)) + withTrailingSlash(resolutionFolder) + filename;
    return isRegularFile(candidate) ? candidate : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty())
        return std::string();
    // Returned without a look at the disk, so a non-empty result does not prove that an absolute
    // file exists.
    if (isAbsolutePath(filename))
        return filename;
    for (const std::string& searchPath : searchPaths_) {
        for (const std::string& resolution : resolutions_) {
            std::string found = getPathForFilename(filename, resolution, searchPath);
            if (!found.empty())
                return found;
        }
    }
    for (const std::string& resolution : resolutions_) {
        std::string found = getPathForFilename(filename, resolution, "");
        if (!found.empty())
            return found;
    }
    return std::string();
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& filename,
                                                const std::string& relativeFile) const {
    if (isAbsolutePath(filename))
        return filename;
    // The folder part keeps its slash: "img/a.png" beside "ui/menu.json" becomes "ui/img/a.png".
    // The result is not checked for existence.
    std::size_t slash = relativeFile.find_last_of('/');
    if (slash == std::string::npos)
        return filename;
    return relativeFile.substr(0, slash + 1) + filename;
}

std::vector<unsigned char> FileUtils::getFileData(const std::string& path, bool* ok) const {
    std::vector<unsigned char> data;
    if (ok)
        *ok = false;
    std::string full = fullPathForFilename(path);
    if (full.empty())
        return data;
    FILE* file = std::fopen(full.c_str(), "rb");
    if (!file)
        return data;
    // Read at the file's size in one piece: growing by doubling left up to twice a large file's
    // bytes (a font, a sheet) allocated. A file that grows while read is still read whole.
    struct stat st;
    // When the size is unknown or reported as 0 the buffer stays empty and the loop below does all
    // the reading.
    if (fstat(fileno(file), &st) == 0 && st.st_size > 0)
        data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = std::fread(data.data(), 1, data.size(), file);
    // Cuts the buffer to what was really read, in case the file shrank after fstat.
    data.resize(have);
    unsigned char buffer[64 * 1024];
    std::size_t got;
    // Picks up bytes beyond the reported size: a file measured at 100,000 bytes that has grown by
    // 10 gets those 10 here. At an unchanged end of file the first pass reads 0 and stops.
    while (!std::ferror(file) && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        data.insert(data.end(), buffer, buffer + got);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // Bytes read before an error are dropped, so a caller never gets part of a file as if it were
    // whole.
    if (failed) {
        data.clear();
        return data;
    }
    if (ok)
        *ok = true;
    return data;
}

// An unreadable file and an empty one both give an empty string; getFileData with `ok` tells them
// apart.
std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::vector<unsigned char> data = getFileData(path);
    return std::string(data.begin(), data.end());
}

bool FileUtils::isFileExist(const std::string& path) const {
    // Absolute paths need their own test, since fullPathForFilename passes them through unchecked.
    if (isAbsolutePath(path))
        return isRegularFile(path);
    return !fullPathForFilename(path).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::string full = isAbsolutePath(path) ? path : root_ + path;
    struct stat info;
    return ::stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withTrailingSlash(path);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty())
        return false;
    std::string partial;
    std::size_t start = 0;
    // Makes one level per pass, parents first: "/a/b" yields an empty piece, which is skipped,
    // then "/a", then "/a/b". Setting start past the end after the last piece ends the loop.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string piece = path.substr(0, slash == std::string::npos ? path.size() : slash);
        start = slash == std::string::npos ? path.size() + 1 : slash + 1;
        if (piece.empty())
            continue;
        if (::mkdir(piece.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    // mkdir also reports EEXIST when a plain file holds the name, so the result rests on a real
    // folder being there.
    return isDirectoryExist(path);
}

bool FileUtils::writeFile(const std::string& path, const void* data, std::size_t size) const {
    // Null data is accepted only with size 0, which writes an empty file.
    if (path.empty() || (!data && size > 0))
        return false;
    std::string folder = parentFolder(path);
    if (!folder.empty() && !isDirectoryExist(folder) && !createDirectory(folder)) {
        logError("FileUtils: cannot create folder %s", folder.c_str());
        return false;
    }
    // The temporary file sits in the target's own folder because rename cannot move a file to
    // another file system.
    std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        logError("FileUtils: cannot write %s", path.c_str());
        return false;
    }
    bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    // `ok` stands last in these conditions so that flush, sync and close run even after an earlier
    // failure; put first, it would skip fclose and leak the handle. The sync comes before the
    // rename so that the new name does not point to data still waiting to reach the disk.
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    // Until the rename succeeds the old file is untouched, so a failed write costs only the
    // temporary file.
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        logError("FileUtils: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeFile(path, text.data(), text.size());
}

// Also false when there was nothing to remove.
bool FileUtils::removeFile(const std::string& path) const {
    return std::remove(path.c_str()) == 0;
}

}  // namespace engine
