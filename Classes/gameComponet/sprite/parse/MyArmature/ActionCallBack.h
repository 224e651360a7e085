#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

// A call-back of a character action at one of its frames (-1: when a play-once action ends).
class ActionCallBack : public engine::Ref {
public:
    static ActionCallBack* create(engine::Ref* target, engine::SEL_CallFuncO selector, int frameIndex);
    ~ActionCallBack() override;

    // Calls the target, kept alive for the call.
    void call(engine::Ref* argument) const;

    engine::Ref* getTarget() const { return target; }
    int getFrameIndex() const { return frameIndex; }

private:
    ActionCallBack() = default;
    engine::Ref* target = nullptr;
    engine::SEL_CallFuncO selector = nullptr;
    int frameIndex = -1;
};
