// The fuzz target's log sink: every frame logs its header, which would drown the run.
#include "engine/base/Log.h"

namespace engine {
void log(const char*, ...) {}
void logWarning(const char*, ...) {}
void logError(const char*, ...) {}
bool setLogFile(const std::string&) {
    return false;
}
}  // namespace engine
