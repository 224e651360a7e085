#include "engine/actions/FadeOut.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    FadeOut* action = new FadeOut();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration));
}

void FadeOut::update(float t) {
    if (target_)
        target_->setOpacity(static_cast<uint8_t>(std::lround(255.f * (1.f - t))));
}

}  // namespace engine
