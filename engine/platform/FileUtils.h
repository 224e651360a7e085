#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/FileAccess.h"

namespace engine {

// Finds resource files along ordered search paths and reads and writes whole files.
// A file name is tried in every search path in order, and inside each path in every resolution folder in
// order ("" by default); the first existing file wins. Relative search paths are taken from the resource
// root (the working folder unless set), which is itself tried after the search paths.
// It is also the file access of base/ (FileAccess).
class FileUtils : public FileAccess {
public:
    static FileUtils* getInstance();

    void setResourceRootPath(const std::string& root);
    const std::string& getResourceRootPath() const { return root_; }

    // Paths are kept as given with a "/" added at the end.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    void addSearchResolutionsOrder(const std::string& folder, bool front = false);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return resolutions_; }

    // First existing match; an absolute name passes through unchanged; "" when nothing matches.
    std::string fullPathForFilename(const std::string& filename) const;
    // searchPath + resolutionFolder + filename (relative search paths from the root) when that file
    // exists, otherwise "".
    std::string getPathForFilename(const std::string& filename, const std::string& resolutionFolder,
                                   const std::string& searchPath) const;
    // `filename` next to `relativeFile` (its folder part); absolute names pass through.
    std::string fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile) const;

    // Whole-file read of a full path or a name resolved as above. Empty with *ok false when it cannot be
    // read (an empty file gives *ok true).
    std::vector<unsigned char> getFileData(const std::string& path, bool* ok = nullptr) const;
    std::string getStringFromFile(const std::string& path) const;
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path);

    // The folder the app may write to, with a "/" at the end (set by the host; "" until then).
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }
    // Replaces the whole file at once (temporary file + rename) and creates missing parent folders.
    bool writeFile(const std::string& path, const void* data, std::size_t size) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;

    std::vector<unsigned char> readWholeFile(const std::string& path, bool* ok) const override {
        return getFileData(path, ok);
    }
    bool writeWholeFile(const std::string& path, const void* data, std::size_t size) const override {
        return writeFile(path, data, size);
    }

private:
    FileUtils();
    std::string resolveSearchPath(const std::string& searchPath) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutions_;
    std::string writablePath_;
};

}  // namespace engine
