#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) {
        duration_ = duration < 0.f ? 0.f : duration;
        perSecond_ = duration_ > 0.f ? static_cast<float>(1.0 / duration_) : 0.f;
        doneAt_ = static_cast<double>(duration_) - kElapsedTolerance;
    }

protected:
    // Sums of float steps fall a hair short of the duration they add up to.
    static constexpr double kElapsedTolerance = 1e-5;

    float duration_ = 0.f;
    // Worked out from duration_ when it is set, since every frame of a running action needs them and a
    // division is the slowest step there: 1 / duration_, and the elapsed time that counts as the end
    // (below zero for a zero duration, so it ends at the first step).
    float perSecond_ = 0.f;  // a float like the progress it gives: its rounding is below the progress's
    double doneAt_ = -kElapsedTolerance;
};

}  // namespace engine
