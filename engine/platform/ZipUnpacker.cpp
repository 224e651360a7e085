/*
 * Unpacks a zip archive into a folder while enforcing limits on names, entry count, total size and
 * overlapping data. unpack() walks the entries once in archive order; each name passes
 * checkName(), each file's declared size and data span are checked before the file is created, and
 * its bytes then stream from ZipArchive through a sink to the file descriptor. The first failure
 * ends the run with its reason and entry, and files already written stay in the folder for the
 * caller to deal with.
 */
#include "engine/platform/ZipUnpacker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <map>

#include "engine/platform/ZipArchive.h"

namespace engine {

namespace {

bool cancelled(const ZipUnpacker::Options& options) {
    return options.cancel && options.cancel->load();
}

// write() may take fewer bytes than offered, so the loop goes on from where it stopped. An
// interrupted call is repeated; an answer of 0 counts as failure, since retrying it could loop
// forever.
bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

bool makeFolder(const std::string& path) {
    // The process's file-creation mask applies; it is never changed, as other threads create files too.
    if (::mkdir(path.c_str(), 0774) == 0)
        return true;
    struct stat info;
    // An existing folder is fine, as an archive may list one twice. lstat keeps a link to a folder
    // from passing as one, and errno must be tested first because lstat may overwrite it.
    return errno == EEXIST && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// Splits the name at "/" and joins the steps that remain: "a//./b/" gives "a/b", and "./" gives an
// empty `relative` with no failure, which the caller must handle. `relative` is filled only after
// all checks, so it is empty on failure.
ZipUnpacker::Failure ZipUnpacker::checkName(const std::string& name, const Options& options,
                                            std::string& relative) {
    relative.clear();
    if (name.empty() || name.size() > options.maxNameBytes || name.front() == '/' ||
        name.find('\0') != std::string::npos)
        return Failure::UnsafeName;
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos)
            slash = name.size();
        const std::string step = name.substr(start, slash - start);
        start = slash + 1;
        if (step.empty() || step == ".")
            continue;
        if (step == "..")
            return Failure::UnsafeName;
        steps.push_back(step);
    }
    // Only the first step is compared, as reserved names matter at the top of the folder. Empty
    // and "." steps are gone by now, so "./x" is caught just like "x".
    if (!steps.empty() && std::find(options.reservedNames.begin(), options.reservedNames.end(),
                                    steps.front()) != options.reservedNames.end())
        return Failure::ReservedName;
    for (const std::string& step : steps) {
        if (!relative.empty())
            relative += '/';
        relative += step;
    }
    return Failure::None;
}

ZipUnpacker::Result ZipUnpacker::unpack(const std::string& archivePath, const std::string& folder,
                                        const Options& options) {
    Result result;
    // Returns the result with the counts reached so far, so a failed run still tells how much was
    // written.
    auto fail = [&result](Failure failure, const std::string& entry) {
        result.failure = failure;
        result.entry = entry;
        return result;
    };
    std::unique_ptr<ZipArchive> archive = ZipArchive::open(archivePath);
    if (!archive)
        return fail(Failure::CannotOpen, "");
    if (archive->entryCount() > options.maxEntries)
        return fail(Failure::TooLarge, "");
    std::uint64_t ceiling = options.maxTotalBytes;
    if (options.maxRatio > 0) {
        struct stat info;
        if (::stat(archivePath.c_str(), &info) != 0)
            return fail(Failure::CannotOpen, "");
        const std::uint64_t packed = static_cast<std::uint64_t>(info.st_size);
        // The lower of the two limits applies, and dividing first keeps the product from
        // overflowing. With a total of 1000 and a ratio of 10, an archive of 50 bytes gets 50 * 10
        // = 500, while one of 200 bytes keeps 1000. A ratio of 0 turns this limit off.
        if (packed <= ceiling / options.maxRatio)
            ceiling = packed * options.maxRatio;
    }
    // The packed data of every entry so far, start to end: entries that point at the same bytes
    // would each unpack them again at no cost to the archive.
    std::map<std::uint64_t, std::uint64_t> spans;
    std::string base = folder;
    if (base.empty() || base.back() != '/')
        base += '/';

    std::uint64_t seen = 0;
    for (bool more = archive->first(); more; more = archive->next()) {
        if (cancelled(options))
            return fail(Failure::Cancelled, "");
        // The count checked above is what the archive declares; this one counts the entries
        // actually met.
        if (++seen > options.maxEntries)
            return fail(Failure::TooLarge, "");
        ZipEntry entry;
        if (!archive->current(entry))
            return fail(Failure::Damaged, "");
        std::string relative;
        const Failure nameFailure = checkName(entry.name, options, relative);
        if (nameFailure != Failure::None)
            return fail(nameFailure, entry.name);
        const std::string target = base + relative;

        if (entry.isFolder()) {
            // An empty `relative` means the target folder itself, which is not created here.
            if (!relative.empty() && !makeFolder(target))
                return fail(Failure::CannotCreate, entry.name);
            ++result.folders;
            continue;
        }
        if (relative.empty())
            return fail(Failure::UnsafeName, entry.name);
        // Cannot wrap: the sink below refuses any block that would take result.bytes past the
        // ceiling.
        const std::uint64_t room = ceiling - result.bytes;
        if (entry.size > room)
            return fail(Failure::TooLarge, entry.name);
        if (entry.compressedSize > 0) {
            std::uint64_t start = 0;
            if (!archive->currentDataOffset(start))
                return fail(Failure::Damaged, entry.name);
            const std::uint64_t end = start + entry.compressedSize;
            // The declared size can be large enough to make the sum wrap round, which would defeat
            // the comparisons below.
            if (end < start)
                return fail(Failure::Damaged, entry.name);
            // Spans are half-open and the stored ones never overlap, so the two neighbours are
            // enough to check. With 100-200 and 300-400 stored, 200-300 fits, 150-250 fails
            // against the span before it and 250-350 against the one after.
            auto after = spans.lower_bound(start);
            if ((after != spans.end() && after->first < end) ||
                (after != spans.begin() && std::prev(after)->second > start))
                return fail(Failure::SharedData, entry.name);
            spans.emplace(start, end);
        }
        // The folder must exist already (made by an earlier entry); an existing link is not followed.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return fail(Failure::CannotCreate, entry.name);
        // readCurrent only learns that the sink refused, so the sink leaves its reason here.
        Failure blockFailure = Failure::None;
        const bool whole = archive->readCurrent([&](const unsigned char* data, std::size_t size) {
            if (cancelled(options)) {
                blockFailure = Failure::Cancelled;
                return false;
            }
            // The declared size is not trusted: what is written counts.
            if (size > ceiling - result.bytes) {
                blockFailure = Failure::TooLarge;
                return false;
            }
            if (!writeAll(fd, data, size)) {
                blockFailure = Failure::CannotCreate;
                return false;
            }
            result.bytes += size;
            return true;
        });
        // Closed before any of the checks, so that no path leaks the descriptor. Its answer
        // matters too, as a write error may show up only at close.
        const bool closed = ::close(fd) == 0;
        // Comes before the test of `whole`, because a refusal by the sink also makes that false
        // and would be reported as damage.
        if (blockFailure != Failure::None)
            return fail(blockFailure, entry.name);
        if (!whole)
            return fail(Failure::Damaged, entry.name);
        if (!closed)
            return fail(Failure::CannotCreate, entry.name);
        ++result.files;
    }
    // The loop ends the same way after the last entry and at a broken directory record; without
    // this check a cut-short archive would count as fully unpacked.
    if (archive->damaged())
        return fail(Failure::Damaged, "");
    return result;
}

const char* toString(ZipUnpacker::Failure failure) {
    switch (failure) {
        case ZipUnpacker::Failure::None:
            return "none";
        case ZipUnpacker::Failure::CannotOpen:
            return "not a readable zip archive";
        case ZipUnpacker::Failure::Damaged:
            return "damaged archive";
        case ZipUnpacker::Failure::UnsafeName:
            return "unsafe entry name";
        case ZipUnpacker::Failure::ReservedName:
            return "reserved entry name";
        case ZipUnpacker::Failure::TooLarge:
            return "archive too large";
        case ZipUnpacker::Failure::SharedData:
            return "entries share their data";
        case ZipUnpacker::Failure::CannotCreate:
            return "cannot create entry";
        case ZipUnpacker::Failure::Cancelled:
            return "cancelled";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new failure lacks its text.
    return "?";
}

}  // namespace engine
