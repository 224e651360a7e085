#pragma once

#include <functional>

#include "engine/actions/CallFuncBase.h"
#include "engine/base/Selectors.h"

namespace engine {

// Calls target->selector() (or a function) once.
class CallFunc : public CallFuncBase {
public:
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    static CallFunc* create(std::function<void()> function);
};

}  // namespace engine
