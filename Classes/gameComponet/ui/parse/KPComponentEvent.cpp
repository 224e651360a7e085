/*
 * Fills an autoreleased record that ties an event name to a target and its selector; whoever keeps
 * the record must retain it.
 */
#include "gameComponet/ui/parse/KPComponentEvent.h"

KPComponentEvent* KPComponentEvent::create(const std::string& eventName, engine::Ref* target,
                                           engine::SEL_CallFuncO selector) {
    auto* record = new KPComponentEvent();
    record->eventName = eventName;
    record->target = target;
    record->selector = selector;
    record->autorelease();
    return record;
}
