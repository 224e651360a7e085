#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// What base/ needs of the file system (property lists and dictionaries read from and written to
// files): whole-file reads of a name and whole-file replacement. Declared here, provided by the
// platform layer, whose file utilities resolve names along their search paths.
class FileAccess {
public:
    // Empty with *ok false when the file cannot be read (an empty file gives *ok true).
    virtual std::vector<unsigned char> readWholeFile(const std::string& path, bool* ok) const = 0;
    // Replaces the whole file at once, so that a crash mid-write never leaves half a file.
    virtual bool writeWholeFile(const std::string& path, const void* data, std::size_t size) const = 0;

protected:
    ~FileAccess() = default;
};

// The platform's file access (defined in platform/FileUtils.cpp).
const FileAccess& fileAccess();

}  // namespace engine
