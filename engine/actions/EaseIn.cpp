/*
 * Bends progress with a power: at rate 2, t 0.5 becomes 0.25, so the wrapped action starts slowly.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    EaseIn* created = new EaseIn();
    return autoreleasedIfInitialised(created, created->initWithAction(action, rate));
}

float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

}  // namespace engine
