#pragma once

#include <string>

#if defined(__GNUC__)
#define ENGINE_PRINTF_FORMAT __attribute__((format(printf, 1, 2)))
#else
#define ENGINE_PRINTF_FORMAT
#endif

namespace engine {

// printf-style log lines: stderr on Linux, the Android log on Android, and the log file when one is
// set. A newline is added when the text has none. Safe to call from any thread.
//
// log() is the debug level: the system's trace. It is checked before any formatting and goes to the
// console only when debug is on (environment variable QG_LOG_DEBUG set to anything but "" or "0"),
// and always to the log file. Warnings and errors always go everywhere, marked "warning: " and
// "error: ".
void log(const char* format, ...) ENGINE_PRINTF_FORMAT;
void logWarning(const char* format, ...) ENGINE_PRINTF_FORMAT;
void logError(const char* format, ...) ENGINE_PRINTF_FORMAT;

// Whether a debug line would be written anywhere.
bool isDebugLogOn();
// Debug lines on the console or not, whatever QG_LOG_DEBUG said.
void setDebugLogOnConsole(bool on);

// Also append every later line, debug included, to this file; an empty path stops writing to a file.
// Returns false when the file cannot be opened (logging to stderr goes on). A file that later fails to
// take a line is said so on stderr once and closed.
bool setLogFile(const std::string& path);

}  // namespace engine
