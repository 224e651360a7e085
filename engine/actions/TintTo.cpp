/*
 * Blends a node's colour, channel by channel, from the one it has at the start to a given one.
 * startWithTarget reads the starting colour, so it must run before update.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    TintTo* action = new TintTo();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration, Color3B(red, green, blue)));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration);
    to_ = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_)
        return;
    auto mix = [t](uint8_t a, uint8_t b) {
        // Rounds to nearest where a bare cast would truncate: from 200 to 101 at t = 0.5, 150.5
        // becomes 151.
        return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
    };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

}  // namespace engine
