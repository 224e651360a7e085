/*
 * Turns an absolute goal into a relative move once the node's position is known.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* action = new MoveTo();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    // The distance is unknown until the start, hence the zero offset.
    MoveBy::initWithDuration(duration, Vec2::ZERO);
    endPosition_ = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = endPosition_ - startPosition_;
}

void MoveTo::update(float t) {
    // Start plus difference can miss the goal by a rounding error, so the end is set directly.
    if (target_ && t >= 1.f)
        target_->setPosition(endPosition_);
    else
        MoveBy::update(t);
}

}  // namespace engine
