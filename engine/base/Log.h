#pragma once

#include <string>

namespace engine {

// printf-style log line: stderr on Linux, the Android log on Android, and the log file when one is set.
// A newline is added when the text has none. Safe to call from any thread.
void log(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Also append every later line to this file; an empty path stops writing to a file. Returns false when
// the file cannot be opened (logging to stderr goes on).
bool setLogFile(const std::string& path);

}  // namespace engine
