#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {
namespace {
// Sums of float steps fall a hair short of the duration they add up to.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    elapsed_ = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    if (dt > 0.f)
        elapsed_ += dt;
    float t = 1.f;
    if (duration_ > 0.f && elapsed_ < duration_ - kTimeTolerance)
        t = static_cast<float>(std::max(0.0, elapsed_ / duration_));
    else
        elapsed_ = std::max(elapsed_, static_cast<double>(duration_));
    update(t);
}

bool ActionInterval::isDone() const {
    return elapsed_ >= duration_ - kTimeTolerance;
}

}  // namespace engine
