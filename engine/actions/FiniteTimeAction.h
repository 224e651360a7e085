#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration < 0.f ? 0.f : duration; }

protected:
    float duration_ = 0.f;
};

}  // namespace engine
