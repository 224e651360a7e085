#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One entry of a zip archive as its central directory describes it.
struct ZipEntry {
    // The stored name at its full length, byte for byte (it may hold anything, "/" and NUL included).
    std::string name;
    std::uint64_t size = 0;  // uncompressed size as declared (not trusted)
    std::uint64_t compressedSize = 0;
    bool isFolder() const { return !name.empty() && name.back() == '/'; }
};

// Read access to a zip archive file through minizip: walk its entries in archive order and read
// the current one. Nothing is trusted: every read checks what minizip answers, and an entry
// is only whole when its checksum matched.
class ZipArchive {
public:
    // Null when the file cannot be opened or is no zip archive.
    static std::unique_ptr<ZipArchive> open(const std::string& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The entry count of the central directory.
    std::uint64_t entryCount() const { return entryCount_; }

    // Makes the first (next) entry current. False when there is none left or when the
    // directory is damaged; damaged() tells the two apart.
    bool first();
    bool next();
    bool damaged() const { return damaged_; }
    // minizip's code of the last call that failed (0 when none has).
    int lastError() const { return lastError_; }

    // The current entry; false when its record cannot be read.
    bool current(ZipEntry& entry);

    // Where the current entry's packed data starts in the archive file; false when its local header
    // cannot be read.
    bool currentDataOffset(std::uint64_t& offset);

    // Hands the current entry's bytes to `sink` in blocks of at most `blockSize` bytes. False on a
    // read error, a checksum mismatch, or when the sink answers false (it is not called again).
    bool readCurrent(const std::function<bool(const unsigned char*, std::size_t)>& sink,
                     std::size_t blockSize = 8192);
    // The whole current entry; false as above or when it would pass `maxBytes`.
    bool readCurrent(std::vector<unsigned char>& out, std::uint64_t maxBytes = UINT64_MAX);

private:
    explicit ZipArchive(void* handle) : handle_(handle) {}

    void* handle_;
    std::uint64_t entryCount_ = 0;
    bool damaged_ = false;
    int lastError_ = 0;
};

}  // namespace engine
