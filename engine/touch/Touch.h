#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger (or the mouse): where it is and was, in design points and in screen pixels.
class Touch : public Ref {
public:
    explicit Touch(int id) : id_(id) {}

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }
    Vec2 getLocationInView() const { return screenLocation_; }

    // The first position also becomes the start and previous position.
    void setFirstLocation(const Vec2& design, const Vec2& screen);
    void moveTo(const Vec2& design, const Vec2& screen);

private:
    int id_;
    Vec2 location_, previousLocation_, startLocation_, screenLocation_;
};

}  // namespace engine
