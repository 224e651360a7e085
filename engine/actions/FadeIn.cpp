#include "engine/actions/FadeIn.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    FadeIn* action = new FadeIn();
    if (action->initWithDuration(duration)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

void FadeIn::update(float t) {
    if (target_)
        target_->setOpacity(static_cast<uint8_t>(std::lround(255.f * (t))));
}

}  // namespace engine
