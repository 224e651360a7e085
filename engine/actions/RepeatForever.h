#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval;

// Restarts an interval action every time it ends, carrying the overshoot into the next run; never done.
class RepeatForever final : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    RepeatForever() { endless_ = true; }
    ~RepeatForever() override;
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    // Starts the inner action again once it ended, carrying the overshoot into its first step.
    __attribute__((noinline)) void restart(Node* target);

    ActionInterval* inner_ = nullptr;
};

}  // namespace engine
