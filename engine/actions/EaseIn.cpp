#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    EaseIn* created = new EaseIn();
    if (created->initWithAction(action, rate)) {
        created->autorelease();
        return created;
    }
    delete created;
    return nullptr;
}

float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

}  // namespace engine
