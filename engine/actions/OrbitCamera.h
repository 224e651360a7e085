#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// A turn about the node's vertical axis as seen by a distant camera: the card-flip look. The z angle
// (degrees) goes from angleZ by deltaAngleZ and the node's X scale becomes |Y scale| * cos(angle), so a
// card is edge-on at 90 and 270. The radius and the x angles are accepted for the classic signature; a
// flat 2D drawing cannot show them.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    bool initWithDuration(float duration, float angleZ, float deltaAngleZ);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float angleZ_ = 0.f, deltaAngleZ_ = 0.f, baseScale_ = 1.f;
};

}  // namespace engine
