/*
 * Moves a node by an offset, placing it from the position noted at the start.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* action = new MoveBy();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so running the action again moves the node further.
    startPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Worked out from the start, not the last frame, so rounding errors don't add up.
    if (target_)
        target_->setPosition(startPosition_ + delta_ * t);
}

}  // namespace engine
