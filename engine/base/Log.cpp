#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace engine {
namespace {

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

FILE*& logFile() {
    static FILE* file = nullptr;
    return file;
}

}  // namespace

void log(const char* format, ...) {
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> text(needed > 0 ? static_cast<size_t>(needed) + 1 : 1, '\0');
    if (needed > 0)
        std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);

    const char* line = text.data();
    size_t length = std::strlen(line);
    const char* newline = (length > 0 && line[length - 1] == '\n') ? "" : "\n";

    std::lock_guard<std::mutex> lock(logMutex());
#if defined(__ANDROID__)
    __android_log_print(ANDROID_LOG_DEBUG, "engine", "%s", line);
#else
    std::fprintf(stderr, "%s%s", line, newline);
#endif
    if (FILE* file = logFile()) {
        std::fprintf(file, "%s%s", line, newline);
        std::fflush(file);
    }
}

bool setLogFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (logFile()) {
        std::fclose(logFile());
        logFile() = nullptr;
    }
    if (path.empty())
        return true;
    logFile() = std::fopen(path.c_str(), "a");
    return logFile() != nullptr;
}

}  // namespace engine
