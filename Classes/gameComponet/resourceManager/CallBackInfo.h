#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

// One waiter of an asynchronous image load. The target is not retained: whoever registers a
// waiter withdraws it before it goes away.
class CallBackInfo : public engine::Ref {
public:
    static CallBackInfo* create(engine::Ref* target, engine::SEL_CallFuncO selector);

    engine::Ref* target = nullptr;
    engine::SEL_CallFuncO selector = nullptr;
};
