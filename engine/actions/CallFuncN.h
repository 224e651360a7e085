#pragma once

#include <functional>

#include "engine/actions/CallFuncBase.h"
#include "engine/base/Selectors.h"

namespace engine {

// Calls target->selector(node) once, with the node running the action.
class CallFuncN : public CallFuncBase {
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> function);
};

}  // namespace engine
