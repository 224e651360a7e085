#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* action = new MoveTo();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    ActionInterval::initWithDuration(duration);
    endPosition_ = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    delta_ = endPosition_ - startPosition_;
}

void MoveTo::update(float t) {
    if (!target_)
        return;
    target_->setPosition(t >= 1.f ? endPosition_ : startPosition_ + delta_ * t);
}

}  // namespace engine
