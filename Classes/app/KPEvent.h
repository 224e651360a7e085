#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

// One bound handler: a target (not retained) and what it calls with one object. The bus keeps one
// per listener, a UI layer one per component name it binds (EventInfo), the UI layer manager one
// per component handler of a UI event (KPComponentEvent): the same record serves all three.
//
// The call is either the target's member selector or, for a listener registered with its
// event's declared payload, an invoker that hands the target that payload's typed view.
class KPEvent : public engine::Ref {
public:
    using Invoker = void (*)(engine::Ref* target, engine::Ref* object);

    static KPEvent* create(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector);
    static KPEvent* create(const std::string& name, engine::Ref* target, Invoker invoker);

    KPEvent(engine::Ref* t, engine::SEL_CallFuncO s) : target(t), selector(s) {}
    KPEvent(const std::string& name, engine::Ref* t, engine::SEL_CallFuncO s)
        : eventName(name), target(t), selector(s) {}

    const std::string& getEventName() const { return eventName; }
    engine::Ref* getTarget() const { return target; }
    engine::SEL_CallFuncO getSelector() const { return selector; }
    bool matches(engine::Ref* t, engine::SEL_CallFuncO s) const { return target == t && selector == s && !invoker; }
    bool matches(engine::Ref* t, Invoker i) const { return target == t && invoker == i; }
    // A record without a target, or with neither a selector nor an invoker, is never called.
    bool callable() const { return target && (selector || invoker); }

    // Calls the handler with the object when the record is callable.
    void call(engine::Ref* object) const {
        if (!target)
            return;
        if (invoker)
            invoker(target, object);
        else if (selector)
            (target->*selector)(object);
    }

    std::string eventName;
    engine::Ref* target = nullptr;
    engine::SEL_CallFuncO selector = nullptr;
    Invoker invoker = nullptr;
};

// The names the UI layer and the UI layer manager know their records by.
using EventInfo = KPEvent;
using KPComponentEvent = KPEvent;
