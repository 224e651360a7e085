#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

// A component's handler of a UI event (only "touch_end_event" is used): its target is not retained,
// so a target withdraws itself (UILayerManager::unregistEvent) before it goes.
class KPComponentEvent : public engine::Ref {
public:
    static KPComponentEvent* create(const std::string& eventName, engine::Ref* target,
                                    engine::SEL_CallFuncO selector);

    std::string eventName;
    engine::Ref* target = nullptr;
    engine::SEL_CallFuncO selector = nullptr;

private:
    KPComponentEvent() = default;
};
