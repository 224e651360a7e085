/*
 * Builds autoreleased handler records, which a keeper must retain.
 */
#include "app/KPEvent.h"

KPEvent* KPEvent::create(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector) {
    auto* event = new KPEvent(name, target, selector);
    event->autorelease();
    return event;
}

KPEvent* KPEvent::create(const std::string& name, engine::Ref* target, Invoker invoker) {
    // With a null selector, the invoker set next is the only call path.
    auto* event = new KPEvent(name, target, nullptr);
    event->invoker = invoker;
    event->autorelease();
    return event;
}
