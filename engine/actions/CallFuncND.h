#pragma once

#include "engine/actions/CallFuncBase.h"
#include "engine/base/Selectors.h"

namespace engine {

// Calls target->selector(node, data) once; the data pointer is passed through untouched.
class CallFuncND : public CallFuncBase {
public:
    static CallFuncND* create(Ref* target, SEL_CallFuncND selector, void* data);
};

}  // namespace engine
