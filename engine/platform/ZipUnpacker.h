#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Unpacks a zip archive into a folder, entry by entry in archive order. A name ending in "/"
// is a folder and is created; any other entry is written as a file, whose folder an earlier
// entry must have made. Entries that could land outside the folder, that name something the
// caller keeps there, or that would make the archive expand past the limits stop the unpacking.
// What was written before a failure stays: unpack into a staging folder (StagingFolder) to keep
// a half-unpacked archive away from its destination.
class ZipUnpacker {
public:
    struct Options {
        std::size_t maxNameBytes = 512;
        std::uint64_t maxEntries = 20000;
        std::uint64_t maxTotalBytes = 512ull << 20;  // bytes written, all entries together
        // Bytes written per byte of the archive file, all entries together (0: no cap). Real content
        // packs far below it; a bomb of repeated bytes passes it within its first entry.
        std::uint64_t maxRatio = 100;
        // First path components that no entry may use (files the caller keeps beside the content).
        std::vector<std::string> reservedNames;
        // Set from another thread to stop between blocks.
        const std::atomic<bool>* cancel = nullptr;
    };

    enum class Failure {
        None,
        CannotOpen,    // no readable zip archive
        Damaged,       // the directory or an entry's data is broken
        UnsafeName,    // empty, absolute, a ".." step, a NUL byte, or longer than maxNameBytes
        ReservedName,  // starts with one of reservedNames
        TooLarge,      // more than maxEntries entries, maxTotalBytes bytes or maxRatio times the archive
        SharedData,    // an entry's packed data overlaps an earlier entry's
        CannotCreate,  // a folder or file could not be made or written (a missing folder entry)
        Cancelled,
    };

    struct Result {
        Failure failure = Failure::None;
        std::string entry;  // the entry that failed
        std::uint64_t files = 0;
        std::uint64_t folders = 0;
        std::uint64_t bytes = 0;
        bool ok() const { return failure == Failure::None; }
    };

    static Result unpack(const std::string& archivePath, const std::string& folder, const Options& options);

    // The name as a path relative to the folder ("." and empty steps dropped, no trailing "/"),
    // or Failure::UnsafeName / Failure::ReservedName.
    static Failure checkName(const std::string& name, const Options& options, std::string& relative);
};

const char* toString(ZipUnpacker::Failure failure);

}  // namespace engine
