#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

// Moves its target once round an ellipse about `centre` (in the target's parent space): horizontal
// half-axis a, vertical half-axis sqrt(a² - b²), so b = 0 gives a circle of radius a. The path
// starts and ends at (centre.x - a, centre.y) and runs left, top, right, bottom. A b larger than a
// gives a vertical half-axis of 0 (a line), never a NaN position.
class KPEllipseAction : public engine::ActionInterval {
public:
    static KPEllipseAction* actionWithDuration(float duration, const engine::Vec2& centre, float a, float b);
    bool initWithDuration(float duration, const engine::Vec2& centre, float a, float b);
    void update(float t) override;

    // Where the target stands at progress t.
    static engine::Vec2 pointAt(float t, const engine::Vec2& centre, float a, float b);

private:
    KPEllipseAction() = default;
    float radiusA = 0.f;
    float radiusB = 0.f;
    engine::Vec2 centre;
};
