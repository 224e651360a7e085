#pragma once

#include <algorithm>

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// Base of actions that run for a duration: step() turns elapsed time into progress t from 0 to 1 and calls
// update(t); subclasses (the game's own included) override startWithTarget() and update().
// A zero duration finishes at the first step with update(1).
// step() and isDone() are final and inline: the composite actions call them on their inner actions
// every frame without a virtual call.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) final {
        if (dt > 0.f)
            elapsed_ += dt;
        if (elapsed_ < doneAt_) {
            update(static_cast<float>(elapsed_ * perSecond_));
            return;
        }
        elapsed_ = std::max(elapsed_, static_cast<double>(duration_));
        update(1.f);
    }
    bool isDone() const final { return elapsed_ >= doneAt_; }
    double getElapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0.0;  // never below zero
};

}  // namespace engine
