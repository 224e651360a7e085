/*
 * Gives whole seconds from a replaceable source or else the steady clock, whose readings mean
 * something only as differences.
 */
#include "net/NetClock.h"

#include <chrono>

namespace {
NetClock::Source& source() {
    static NetClock::Source s;
    return s;
}
}  // namespace

int64_t NetClock::nowSeconds() {
    if (source())
        return source()();
    using namespace std::chrono;
    return duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
}

void NetClock::setSource(Source s) {
    source() = std::move(s);
}
