/*
 * Builds one-shot calls that receive the node running the action, from a member selector or a
 * function.
 */
#include "engine/actions/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    if (!selector)
        return nullptr;
    CallFuncN* action = new CallFuncN();
    // A null target binds nothing: the action still takes its turn but calls nothing.
    if (target)
        action->bind(target, [target, selector](Node* node) { (target->*selector)(node); });
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    if (!function)
        return nullptr;
    CallFuncN* action = new CallFuncN();
    action->bind(nullptr, std::move(function));
    action->autorelease();
    return action;
}

}  // namespace engine
