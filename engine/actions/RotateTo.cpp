/*
 * Turns a node to an angle by working out a relative turn at the start.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    RotateTo* action = new RotateTo();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration, degrees));
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    RotateBy::initWithDuration(duration, 0.f);
    end_ = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    start_ = std::fmod(start_, 360.f);
    // From 350 to 10 the difference is -340, which becomes 20, so the node ends at 370, the same
    // direction. Exactly 180 either way is kept.
    delta_ = std::fmod(end_ - start_, 360.f);
    if (delta_ > 180.f)
        delta_ -= 360.f;
    if (delta_ < -180.f)
        delta_ += 360.f;
}

}  // namespace engine
