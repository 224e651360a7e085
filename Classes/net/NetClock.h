#pragma once

#include <cstdint>
#include <functional>

// The monotonic clock of the connection watchdog, in whole seconds. Tests replace its source
// to drive time-outs without waiting.
class NetClock {
public:
    using Source = std::function<int64_t()>;

    static int64_t nowSeconds();
    // An empty source goes back to the steady clock.
    static void setSource(Source source);
};
