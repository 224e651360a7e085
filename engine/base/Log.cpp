/*
 * Formats each log line and sends it to the console and, when one is open, to the log file. The
 * public functions collect their arguments and call write, which formats before it takes the
 * mutex, so that threads wait for each other only during output. The mutex guards the file handle
 * and its path. g_fileOpen mirrors whether a file is open, which lets log() drop an unwanted debug
 * line without locking.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace engine {
namespace {

enum class Level { Debug, Warning, Error };

// A function-local static is built on first use, so logging also works from static initialisers in
// other source files.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

// Guarded by logMutex.
FILE*& logFile() {
    static FILE* file = nullptr;
    return file;
}
std::string& logFilePath() {
    static std::string path;
    return path;
}

// Read without the lock: the debug check comes before anything else a debug line costs.
std::atomic<bool> g_fileOpen{false};

bool debugWantedByEnvironment() {
    const char* value = std::getenv("QG_LOG_DEBUG");
    return value && *value && std::strcmp(value, "0") != 0;
}

std::atomic<bool>& consoleDebug() {
    // The environment is read once, on first use; setDebugLogOnConsole replaces the value after
    // that.
    static std::atomic<bool> on{debugWantedByEnvironment()};
    return on;
}

const char* prefixOf(Level level) {
    switch (level) {
        case Level::Warning:
            return "warning: ";
        case Level::Error:
            return "error: ";
        default:
            return "";
    }
}

void write(Level level, const char* format, va_list args) {
    if (!format)
        return;
    // Text of up to 511 characters fits here and needs no heap memory.
    char small[512];
    std::vector<char> large;
    const char* line = small;
    va_list copy;
    // vsnprintf uses up the list it is given, so the first pass takes a copy and args stays fresh
    // for a second.
    va_copy(copy, args);
    const int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed < 0) {
        // A formatting error leaves an empty text, so the line still appears with its prefix.
        small[0] = '\0';
    } else if (static_cast<size_t>(needed) >= sizeof small) {
        // needed leaves out the terminator: a text of 512 characters does not fit in small and
        // gets 513 bytes.
        large.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(large.data(), large.size(), format, args);
        line = large.data();
    }
    const size_t length = std::strlen(line);
    const char* newline = (length > 0 && line[length - 1] == '\n') ? "" : "\n";
    const char* prefix = prefixOf(level);

    std::lock_guard<std::mutex> lock(logMutex());
    // Tested again because a debug line may have come this far for the log file alone.
    if (level != Level::Debug || consoleDebug().load(std::memory_order_relaxed)) {
#if defined(__ANDROID__)
        const int priority = level == Level::Error     ? ANDROID_LOG_ERROR
                             : level == Level::Warning ? ANDROID_LOG_WARN
                                                       : ANDROID_LOG_DEBUG;
        // The text is passed as an argument, not as the format, so a percent sign in it prints as
        // it is. The priority stands in for the prefix.
        __android_log_print(priority, "engine", "%s", line);
#else
        std::fprintf(stderr, "%s%s%s", prefix, line, newline);
#endif
    }
    if (FILE* file = logFile()) {
        // Flushed after each line, so that lines already written survive a crash of the process.
        if (std::fprintf(file, "%s%s%s", prefix, line, newline) < 0 || std::fflush(file) != 0) {
            // A full disk must not pass unnoticed, nor be said again for every line.
            std::fprintf(stderr, "error: cannot write the log file %s (%s); it is closed\n",
                         logFilePath().c_str(), std::strerror(errno));
            std::fclose(file);
            logFile() = nullptr;
            g_fileOpen.store(false, std::memory_order_relaxed);
        }
    }
}

}  // namespace

void log(const char* format, ...) {
    // Saves the formatting only; the caller has already evaluated the arguments.
    if (!isDebugLogOn())
        return;
    va_list args;
    va_start(args, format);
    write(Level::Debug, format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(Level::Warning, format, args);
    va_end(args);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(Level::Error, format, args);
    va_end(args);
}

bool isDebugLogOn() {
    return g_fileOpen.load(std::memory_order_relaxed) || consoleDebug().load(std::memory_order_relaxed);
}

void setDebugLogOnConsole(bool on) {
    consoleDebug().store(on, std::memory_order_relaxed);
}

bool setLogFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (logFile()) {
        // The old file is closed before the new one is tried, so a failed open leaves no log file
        // at all.
        std::fclose(logFile());
        logFile() = nullptr;
    }
    logFilePath() = path;
    if (!path.empty())
        logFile() = std::fopen(path.c_str(), "a");
    g_fileOpen.store(logFile() != nullptr, std::memory_order_relaxed);
    return path.empty() || logFile() != nullptr;
}

}  // namespace engine
