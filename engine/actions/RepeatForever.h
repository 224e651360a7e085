#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval;

// Restarts an interval action every time it ends, carrying the overshoot into the next run; never done.
class RepeatForever final : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    ActionInterval* inner_ = nullptr;
};

}  // namespace engine
