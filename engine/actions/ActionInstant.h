#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// Acts once, at its first step (duration 0).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

}  // namespace engine
