/*
 * Bends progress with the inverse power: at rate 2, t 0.25 becomes 0.5, so the wrapped action runs
 * ahead early.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    EaseOut* created = new EaseOut();
    return autoreleasedIfInitialised(created, created->initWithAction(action, rate));
}

float EaseOut::ease(float t) const {
    return std::pow(t, 1.f / rate_);
}

}  // namespace engine
