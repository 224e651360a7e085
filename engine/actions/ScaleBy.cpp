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
    ActionInterval::initWithDuration(duration);
    factorX_ = factorX;
    factorY_ = factorY;
    return true;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!target_)
        return;
    target_->setScaleX(startX_ + (startX_ * factorX_ - startX_) * t);
    target_->setScaleY(startY_ + (startY_ * factorY_ - startY_) * t);
}

}  // namespace engine
