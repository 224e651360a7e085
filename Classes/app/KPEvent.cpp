#include "app/KPEvent.h"

KPEvent* KPEvent::create(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector) {
    auto* event = new KPEvent(name, target, selector);
    event->autorelease();
    return event;
}
