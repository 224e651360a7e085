#include "engine/actions/FadeIn.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    FadeIn* action = new FadeIn();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration));
}

void FadeIn::update(float t) {
    if (target_)
        target_->setOpacity(static_cast<uint8_t>(std::lround(255.f * (t))));
}

}  // namespace engine
