#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

// One named call-back of a scroll view: the target (not retained) and the member it calls.
class EventObj : public engine::Ref {
public:
    static EventObj* create(engine::Ref* target, engine::SEL_CallFuncO selector) {
        auto* event = new EventObj();
        event->target = target;
        event->selector = selector;
        event->autorelease();
        return event;
    }
    void call(engine::Ref* payload) const {
        if (target && selector)
            (target->*selector)(payload);
    }

    engine::Ref* target = nullptr;
    engine::SEL_CallFuncO selector = nullptr;
};
