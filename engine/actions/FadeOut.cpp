#include "engine/actions/FadeOut.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    FadeOut* action = new FadeOut();
    if (action->initWithDuration(duration)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

void FadeOut::update(float t) {
    if (target_)
        target_->setOpacity(static_cast<uint8_t>(std::lround(255.f * (1.f - t))));
}

}  // namespace engine
