/*
 * Wraps two floats in a reference-counted object that converts from and to Vec2; create returns it
 * autoreleased, so whoever keeps it must retain it.
 */
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// A point handed to a call-back.
class PointObj : public engine::Ref {
public:
    static PointObj* create(float x, float y) {
        auto* point = new PointObj();
        point->x = x;
        point->y = y;
        point->autorelease();
        return point;
    }
    static PointObj* create(const engine::Vec2& point) { return create(point.x, point.y); }
    engine::Vec2 toVec2() const { return engine::Vec2(x, y); }

    float x = 0.f;
    float y = 0.f;
};
