/*
 * Fades a node linearly, from the opacity read at the start to the goal.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* action = new FadeTo();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    to_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Subclasses replace this after calling the base when the fade has a fixed starting opacity.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_)
        return;
    float value = from_ + (static_cast<float>(to_) - from_) * t;
    // Rounds instead of truncating: from 0 to 255, t 0.5 gives 127.5, set as 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace engine
