#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    FadeIn* action = new FadeIn();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration, 255));
}

// Whatever the node's opacity when it starts.
void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    from_ = 0;
}

}  // namespace engine
