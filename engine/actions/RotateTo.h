#pragma once

#include "engine/actions/RotateBy.h"

namespace engine {

// Turns the short way round to the given angle (degrees, clockwise).
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;

protected:
    float end_ = 0.f;
};

}  // namespace engine
