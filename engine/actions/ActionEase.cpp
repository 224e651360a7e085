/*
 * Feeds a retained inner action reshaped progress, while the wrapper does the timing with the
 * duration it copied at init.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

ActionEase::~ActionEase() {
    if (inner_)
        inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* action, float rate) {
    if (!action)
        return false;
    assignRetained(inner_, action);
    rate_ = rate > 0.f ? rate : 1.f;
    ActionInterval::initWithDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (target_)
        inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end bypasses ease(), so the inner action finishes on exactly 1 whatever the curve
    // returns.
    if (target_)
        inner_->update(t >= 1.f ? 1.f : ease(t));
}

}  // namespace engine
