#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// What touch dispatch needs of the view: a screen pixel (top-left origin) as a design point.
// The GL view provides it; the director hands its view to its dispatcher.
class ScreenToDesign {
public:
    virtual Vec2 convertToDesign(const Vec2& screenPoint) const = 0;

protected:
    ~ScreenToDesign() = default;
};

}  // namespace engine
