#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// Base of actions that run for a duration: step() turns elapsed time into progress t from 0 to 1 and calls
// update(t); subclasses (the game's own included) override startWithTarget() and update().
// A zero duration finishes at the first step with update(1).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0.0;
};

}  // namespace engine
