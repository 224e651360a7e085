#include "engine/actions/OrbitCamera.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float, float, float angleZ, float deltaAngleZ, float,
                                 float) {
    OrbitCamera* action = new OrbitCamera();
    action->initWithDuration(duration, angleZ, deltaAngleZ);
    action->autorelease();
    return action;
}

bool OrbitCamera::initWithDuration(float duration, float angleZ, float deltaAngleZ) {
    ActionInterval::initWithDuration(duration);
    angleZ_ = angleZ;
    deltaAngleZ_ = deltaAngleZ;
    return true;
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The X scale may already be mid-turn (a flip made of two turns); the Y scale keeps the full width.
    baseScale_ = std::fabs(target->getScaleY());
}

void OrbitCamera::update(float t) {
    if (!target_)
        return;
    double degrees = angleZ_ + deltaAngleZ_ * static_cast<double>(t);
    double factor = std::cos(degrees * 3.14159265358979323846 / 180.0);
    // cos(90) is not exactly 0 in floating point; edge-on should be edge-on.
    if (std::fabs(factor) < 1e-6)
        factor = 0.0;
    target_->setScaleX(static_cast<float>(baseScale_ * factor));
}

}  // namespace engine
