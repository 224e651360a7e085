#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Draws its children clipped to a rect of its own space (by default its content rect) through the renderer's
// scissor stack: clips inside clips intersect. Rotated nodes clip to the rect's axis-aligned bounds.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region);
    // The content rect while no region was set.
    Rect getClippingRegion() const;
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void visit(Renderer* renderer, const AffineTransform& parentWorld) override;

private:
    Rect region_;
    bool regionSet_ = false;
    bool clippingEnabled_ = true;
};

}  // namespace engine
