#include "engine/actions/CallFuncN.h"

#include "engine/scene/Node.h"

namespace engine {

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    if (!selector)
        return nullptr;
    CallFuncN* action = new CallFuncN();
    assignRetained(action->selectorTarget_, target);
    action->selector_ = selector;
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    if (!function)
        return nullptr;
    CallFuncN* action = new CallFuncN();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

CallFuncN::~CallFuncN() {
    if (selectorTarget_)
        selectorTarget_->release();
}

void CallFuncN::update(float) {
    if (!target_)
        return;
    if (selectorTarget_ && selector_) {
        // The call-back may end this action (and its node); keep the action alive until it returns.
        retain();
        Ref* keep = selectorTarget_;
        keep->retain();
        (selectorTarget_->*selector_)(target_);
        keep->release();
        release();
    } else if (function_) {
        retain();
        function_(target_);
        release();
    }
}

}  // namespace engine
