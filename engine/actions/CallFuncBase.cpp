/*
 * Holds one bound call and makes it from update(), which does nothing while the node or the call
 * is missing.
 */
#include "engine/actions/CallFuncBase.h"

#include "engine/scene/Node.h"

namespace engine {

CallFuncBase::~CallFuncBase() {
    if (selectorTarget_)
        selectorTarget_->release();
}

void CallFuncBase::bind(Ref* selectorTarget, std::function<void(Node*)> call) {
    assignRetained(selectorTarget_, selectorTarget);
    call_ = std::move(call);
}

void CallFuncBase::update(float) {
    if (!target_ || !call_)
        return;
    retain();
    Ref* keep = selectorTarget_;
    if (keep)
        keep->retain();
    call_(target_);
    if (keep)
        keep->release();
    // Comes last, as it may drop the final reference to this action.
    release();
}

}  // namespace engine
