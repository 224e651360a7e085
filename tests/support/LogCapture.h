#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/Log.h"

// The engine log written to a file of the test's own, and read back.
class LogCapture {
public:
    // Starts capturing into the file; false when it cannot be opened.
    bool start(const std::filesystem::path& file) {
        path = file;
        return engine::setLogFile(path.string());
    }
    // What was written since start(); capturing stops.
    std::string stop() {
        engine::setLogFile("");
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path;
};
