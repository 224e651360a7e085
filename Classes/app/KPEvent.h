#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

// One listener of the event bus: a name, a target (not retained) and the member it calls.
class KPEvent : public engine::Ref {
public:
    static KPEvent* create(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector);

    const std::string& getEventName() const { return eventName; }
    engine::Ref* getTarget() const { return target; }
    engine::SEL_CallFuncO getSelector() const { return selector; }
    bool matches(engine::Ref* t, engine::SEL_CallFuncO s) const { return target == t && selector == s; }

private:
    KPEvent(const std::string& name, engine::Ref* t, engine::SEL_CallFuncO s)
        : eventName(name), target(t), selector(s) {}

    std::string eventName;
    engine::Ref* target;
    engine::SEL_CallFuncO selector;
};
