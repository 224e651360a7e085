#include "engine/actions/CallFunc.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    if (!selector)
        return nullptr;
    CallFunc* action = new CallFunc();
    assignRetained(action->selectorTarget_, target);
    action->selector_ = selector;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::create(std::function<void()> function) {
    if (!function)
        return nullptr;
    CallFunc* action = new CallFunc();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

CallFunc::~CallFunc() {
    if (selectorTarget_)
        selectorTarget_->release();
}

void CallFunc::update(float) {
    if (!target_)
        return;
    if (selectorTarget_ && selector_) {
        // The call-back may end this action (and its node); keep the action alive until it returns.
        retain();
        Ref* keep = selectorTarget_;
        keep->retain();
        (selectorTarget_->*selector_)();
        keep->release();
        release();
    } else if (function_) {
        retain();
        function_();
        release();
    }
}

}  // namespace engine
