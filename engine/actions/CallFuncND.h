#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Selectors.h"

namespace engine {

// Calls target->selector(node, data) once; the data pointer is passed through untouched.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(Ref* target, SEL_CallFuncND selector, void* data);
    ~CallFuncND() override;

    void update(float t) override;

protected:
    Ref* selectorTarget_ = nullptr;
    SEL_CallFuncND selector_ = nullptr;
    void* data_ = nullptr;
};

}  // namespace engine
