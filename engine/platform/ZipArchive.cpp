/*
 * Wraps a minizip handle that keeps one entry current: first() and next() move it, and the other
 * calls describe or read the entry it stands on. A failing minizip call leaves its code in
 * lastError_, which later successes do not reset.
 */
#include "engine/platform/ZipArchive.h"

#include <unzip.h>

namespace engine {

std::unique_ptr<ZipArchive> ZipArchive::open(const std::string& path) {
    if (path.empty())
        return nullptr;
    unzFile handle = unzOpen64(path.c_str());
    if (!handle)
        return nullptr;
    unz_global_info64 info;
    if (unzGetGlobalInfo64(handle, &info) != UNZ_OK) {
        // No ZipArchive owns the handle yet, so it is closed by hand; from the constructor on the
        // destructor does it.
        unzClose(handle);
        return nullptr;
    }
    std::unique_ptr<ZipArchive> archive(new ZipArchive(handle));
    archive->entryCount_ = info.number_entry;
    return archive;
}

ZipArchive::~ZipArchive() {
    unzClose(static_cast<unzFile>(handle_));
}

bool ZipArchive::first() {
    const int code = unzGoToFirstFile(static_cast<unzFile>(handle_));
    // With no entries there is no first one to go to, so a failing code then means an empty
    // archive and not a damaged one.
    damaged_ = code != UNZ_OK && entryCount_ > 0;
    if (damaged_)
        lastError_ = code;
    return code == UNZ_OK;
}

bool ZipArchive::next() {
    const int code = unzGoToNextFile(static_cast<unzFile>(handle_));
    damaged_ = code != UNZ_OK && code != UNZ_END_OF_LIST_OF_FILE;
    if (damaged_)
        lastError_ = code;
    return code == UNZ_OK;
}

bool ZipArchive::current(ZipEntry& entry) {
    unzFile handle = static_cast<unzFile>(handle_);
    unz_file_info64 info;
    // The length first: minizip leaves a name that fills the buffer without a terminator.
    int code = unzGetCurrentFileInfo64(handle, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (code != UNZ_OK) {
        lastError_ = code;
        return false;
    }
    std::vector<char> name(info.size_filename + 1, '\0');
    code = unzGetCurrentFileInfo64(handle, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                   nullptr, 0);
    if (code != UNZ_OK) {
        lastError_ = code;
        return false;
    }
    // The explicit length keeps NUL bytes inside the name, which a plain C string assignment would
    // cut off.
    entry.name.assign(name.data(), info.size_filename);
    entry.size = info.uncompressed_size;
    entry.compressedSize = info.compressed_size;
    return true;
}

bool ZipArchive::currentDataOffset(std::uint64_t& offset) {
    unzFile handle = static_cast<unzFile>(handle_);
    // Opening reads the local header and places the stream at the packed data, which is the
    // position asked for.
    const int opened = unzOpenCurrentFile(handle);
    if (opened != UNZ_OK) {
        lastError_ = opened;
        return false;
    }
    offset = unzGetCurrentFileZStreamPos64(handle);
    unzCloseCurrentFile(handle);  // nothing was read: no checksum to check
    return true;
}

bool ZipArchive::readCurrent(const std::function<bool(const unsigned char*, std::size_t)>& sink,
                             std::size_t blockSize) {
    unzFile handle = static_cast<unzFile>(handle_);
    // A read of zero bytes answers 0, just like the end of the entry, so the loop would stop
    // before the first byte.
    if (blockSize == 0)
        return false;
    const int opened = unzOpenCurrentFile(handle);
    if (opened != UNZ_OK) {
        lastError_ = opened;
        return false;
    }
    std::vector<unsigned char> block(blockSize);
    int got = 0;
    bool accepted = true;
    // A positive answer is a byte count, 0 is the end of the entry and a negative one is an error
    // code. The entry stays open while the sink runs, so the sink must not move or read this
    // archive.
    while ((got = unzReadCurrentFile(handle, block.data(), static_cast<unsigned>(block.size()))) > 0) {
        if (!sink(block.data(), static_cast<std::size_t>(got))) {
            accepted = false;
            break;
        }
    }
    // Closing checks the checksum once the whole entry was read.
    const int closed = unzCloseCurrentFile(handle);
    if (got < 0)
        lastError_ = got;
    else if (accepted && closed != UNZ_OK)
        lastError_ = closed;
    // Blocks reach the sink before the checksum is known, so on false the caller has to drop what
    // it was given.
    return accepted && got == 0 && closed == UNZ_OK;
}

bool ZipArchive::readCurrent(std::vector<unsigned char>& out, std::uint64_t maxBytes) {
    out.clear();
    return readCurrent([&](const unsigned char* data, std::size_t size) {
        // Subtracting cannot wrap, as out never grows past maxBytes, while a sum could. With a
        // limit of 100 and 90 bytes held, a block of 12 is refused because 12 > 10. The bytes
        // gathered so far stay in out.
        if (size > maxBytes - out.size())
            return false;
        out.insert(out.end(), data, data + size);
        return true;
    });
}

}  // namespace engine
