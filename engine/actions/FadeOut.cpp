#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    FadeOut* action = new FadeOut();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration, 0));
}

// Whatever the node's opacity when it starts.
void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    from_ = 255;
}

}  // namespace engine
