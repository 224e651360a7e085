#include "engine/actions/CallFuncND.h"

#include "engine/scene/Node.h"

namespace engine {

CallFuncND* CallFuncND::create(Ref* target, SEL_CallFuncND selector, void* data) {
    if (!selector)
        return nullptr;
    CallFuncND* action = new CallFuncND();
    assignRetained(action->selectorTarget_, target);
    action->selector_ = selector;
    action->data_ = data;
    action->autorelease();
    return action;
}

CallFuncND::~CallFuncND() {
    if (selectorTarget_)
        selectorTarget_->release();
}

void CallFuncND::update(float) {
    if (!target_ || !selectorTarget_ || !selector_)
        return;
    retain();
    Ref* keep = selectorTarget_;
    keep->retain();
    (keep->*selector_)(target_, data_);
    keep->release();
    release();
}

}  // namespace engine
