/*
 * Builds one-shot calls that ignore the node, wrapping a member selector or a plain function for
 * the shared base to make.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    if (!selector)
        return nullptr;
    CallFunc* action = new CallFunc();
    // With no target nothing is bound, and update() then does nothing.
    if (target)
        action->bind(target, [target, selector](Node*) { (target->*selector)(); });
    action->autorelease();
    return action;
}

CallFunc* CallFunc::create(std::function<void()> function) {
    if (!function)
        return nullptr;
    CallFunc* action = new CallFunc();
    action->bind(nullptr, [function = std::move(function)](Node*) { function(); });
    action->autorelease();
    return action;
}

}  // namespace engine
