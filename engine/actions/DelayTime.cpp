/*
 * Builds an autoreleased wait of the given seconds; the interval base keeps the time.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    DelayTime* action = new DelayTime();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration));
}

}  // namespace engine
