#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// What the call-back actions share: a call made once, at the action's step, with the node that runs
// the action. The selector's target is retained while the action lives; the action and that target are
// kept alive through the call, since the call-back may stop the action or remove its node.
class CallFuncBase : public ActionInstant {
public:
    ~CallFuncBase() override;

    void update(float t) override;

protected:
    // `selectorTarget` may be null (a call of a plain function).
    void bind(Ref* selectorTarget, std::function<void(Node*)> call);

private:
    Ref* selectorTarget_ = nullptr;
    std::function<void(Node*)> call_;
};

}  // namespace engine
