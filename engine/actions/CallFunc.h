#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Selectors.h"

namespace engine {

// Calls target->selector() (or a function) once. The selector's target is retained while the action lives.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    static CallFunc* create(std::function<void()> function);
    ~CallFunc() override;

    void update(float t) override;

protected:
    Ref* selectorTarget_ = nullptr;
    SEL_CallFunc selector_ = nullptr;
    std::function<void()> function_;
};

}  // namespace engine
