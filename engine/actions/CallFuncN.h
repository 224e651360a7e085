#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Selectors.h"

namespace engine {

// Calls target->selector(node) once, with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> function);
    ~CallFuncN() override;

    void update(float t) override;

protected:
    Ref* selectorTarget_ = nullptr;
    SEL_CallFuncN selector_ = nullptr;
    std::function<void(Node*)> function_;
};

}  // namespace engine
