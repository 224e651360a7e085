/*
 * Turns the progress of a timed action into a point on a closed curve and puts the target there.
 * The static pointAt holds the maths and needs no running action; update feeds it the stored
 * centre and radii.
 */
#include "gameComponet/ui/parse/componet/KPEllipseAction.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace {
const double kTwoPi = 6.2831852;
}

KPEllipseAction* KPEllipseAction::actionWithDuration(float duration, const engine::Vec2& centre, float a, float b) {
    auto* action = new KPEllipseAction();
    return engine::autoreleasedIfInitialised(action, action->initWithDuration(duration, centre, a, b));
}

bool KPEllipseAction::initWithDuration(float duration, const engine::Vec2& newCentre, float a, float b) {
    if (!engine::ActionInterval::initWithDuration(duration))
        return false;
    centre = newCentre;
    radiusA = a;
    radiusB = b;
    return true;
}

engine::Vec2 KPEllipseAction::pointAt(float t, const engine::Vec2& centre, float a, float b) {
    const float a2 = a * a;
    const float b2 = b * b;
    // For a = 5 and b = 3 this is sqrt(25 - 9) = 4, so a quarter of the way round gives (centre.x,
    // centre.y + 4).
    const double vertical = a2 > b2 ? std::sqrt(static_cast<double>(a2 - b2)) : 0.0;
    const double angle = kTwoPi * t;
    return engine::Vec2(static_cast<float>(centre.x - a * std::cos(angle)),
                        static_cast<float>(centre.y + vertical * std::sin(angle)));
}

void KPEllipseAction::update(float t) {
    if (!target_)
        return;
    target_->setPosition(pointAt(t, centre, radiusA, radiusB));
}
