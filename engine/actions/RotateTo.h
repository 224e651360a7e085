#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the short way round to the given angle (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float end_ = 0.f, start_ = 0.f, delta_ = 0.f;
};

}  // namespace engine
