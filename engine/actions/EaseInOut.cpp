/*
 * Joins two mirrored power curves that meet at 0.5.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    EaseInOut* created = new EaseInOut();
    return autoreleasedIfInitialised(created, created->initWithAction(action, rate));
}

float EaseInOut::ease(float t) const {
    t *= 2.f;
    // At rate 2, t 0.25 gives 0.125 and t 0.75 gives 0.875.
    if (t < 1.f)
        return 0.5f * std::pow(t, rate_);
    return 1.f - 0.5f * std::pow(2.f - t, rate_);
}

}  // namespace engine
