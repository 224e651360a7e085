/*
 * Tracks a touch's positions; moveTo saves the old design point first, so (10,10) then (13,14)
 * gives delta (3,4).
 */
#include "engine/touch/Touch.h"

namespace engine {

void Touch::setFirstLocation(const Vec2& design, const Vec2& screen) {
    location_ = previousLocation_ = startLocation_ = design;
    screenLocation_ = screen;
}

void Touch::moveTo(const Vec2& design, const Vec2& screen) {
    previousLocation_ = location_;
    location_ = design;
    screenLocation_ = screen;
}

}  // namespace engine
