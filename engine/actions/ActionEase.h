#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Wraps an interval action and reshapes its progress curve.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool initWithAction(ActionInterval* action, float rate);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    virtual float ease(float t) const = 0;

    ActionInterval* inner_ = nullptr;
    float rate_ = 1.f;
};

}  // namespace engine
