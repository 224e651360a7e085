#include "gameComponet/sprite/parse/MyArmature/ActionCallBack.h"

ActionCallBack* ActionCallBack::create(engine::Ref* target, engine::SEL_CallFuncO selector, int frameIndex) {
    auto* c = new ActionCallBack();
    // Weak: the target is an owner of the figure (a screen or the figure's own holder), and
    // retaining it would keep both alive.
    c->target = target;
    c->selector = selector;
    c->frameIndex = frameIndex;
    c->autorelease();
    return c;
}

ActionCallBack::~ActionCallBack() = default;

void ActionCallBack::call(engine::Ref* argument) const {
    if (target == nullptr || selector == nullptr)
        return;
    engine::Ref* keep = target;
    keep->retain();
    (keep->*selector)(argument);
    keep->release();
}
