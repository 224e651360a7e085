/*
 * Turns a node by an angle in degrees, measured from the rotation noted at the start.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    RotateBy* action = new RotateBy();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration, deltaDegrees));
}

bool RotateBy::initWithDuration(float duration, float deltaDegrees) {
    ActionInterval::initWithDuration(duration);
    delta_ = deltaDegrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so repeated runs go on turning from where the node is.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Computed from the start angle, so frame rounding doesn't build up.
    if (target_)
        target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
