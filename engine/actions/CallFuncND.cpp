/*
 * Builds a one-shot call passing node and data pointer; a null selector gives no action, a null
 * target a silent one.
 */
#include "engine/actions/CallFuncND.h"

namespace engine {

CallFuncND* CallFuncND::create(Ref* target, SEL_CallFuncND selector, void* data) {
    if (!selector)
        return nullptr;
    CallFuncND* action = new CallFuncND();
    if (target)
        action->bind(target, [target, selector, data](Node* node) { (target->*selector)(node, data); });
    action->autorelease();
    return action;
}

}  // namespace engine
