#pragma once

#include <string>
#include <vector>

class ByteBuffer;

// File service over the engine's file utilities: the writable folder and whole-file reads
// through the search paths. Failures give empty results.
class FileManager {
public:
    static FileManager* sharedFileManager();

    // The writable folder, without a trailing "/".
    static std::string getCachePath();
    // The whole file found through the search paths, byte for byte; "" when it cannot be read.
    static std::string readFile(const std::string& name);
    // The same, but "" (and a line on stdout) also when the first byte is 0.
    static std::string readJsonFile(const std::string& name);
    static std::vector<std::string> splite(const std::string& text, char separator);
    static std::vector<std::string> splite(const std::string& text, const std::string& separator);
    static bool isFileExit(const std::string& name);
    // The file's text split at every CR byte.
    static std::vector<std::string> readFileByLine(const std::string& name);
    // A new buffer (owned by the caller) with the first entry of a zip archive; null on failure.
    static ByteBuffer* readZipFile(const std::string& name);

private:
    FileManager() = default;
};
