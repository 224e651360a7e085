#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

// One handler bound to a component name on a UI layer: the target (not retained) and the member it
// calls with the component.
class EventInfo : public engine::Ref {
public:
    EventInfo(engine::Ref* t, engine::SEL_CallFuncO s) : target(t), selector(s) {}

    // Calls the handler with the object when it has a target and a selector.
    void call(engine::Ref* object) const {
        if (target && selector)
            (target->*selector)(object);
    }

    engine::Ref* target = nullptr;
    engine::SEL_CallFuncO selector = nullptr;
};
