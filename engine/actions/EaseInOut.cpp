#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    EaseInOut* created = new EaseInOut();
    if (created->initWithAction(action, rate)) {
        created->autorelease();
        return created;
    }
    delete created;
    return nullptr;
}

float EaseInOut::ease(float t) const {
    t *= 2.f;
    if (t < 1.f)
        return 0.5f * std::pow(t, rate_);
    return 1.f - 0.5f * std::pow(2.f - t, rate_);
}

}  // namespace engine
