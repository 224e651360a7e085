#include "engine/actions/ScaleBy.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    ScaleBy* action = new ScaleBy();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration, factorX, factorY));
}

bool ScaleBy::initWithDuration(float duration, float factorX, float factorY) {
    ScaleTo::initWithDuration(duration, 1.f, 1.f);
    factorX_ = factorX;
    factorY_ = factorY;
    return true;
}

// A scale to what the factors make of the node's scale when it starts.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

}  // namespace engine
