/*
 * Rewinds elapsed time at init and again at each start, so a restarted action begins from zero.
 */
#include "engine/actions/ActionInterval.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    elapsed_ = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

}  // namespace engine
