#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/touch/ScreenToDesign.h"

namespace engine {

enum class ResolutionPolicy {
    // Stretch the design frame to the screen, ignoring the aspect ratio.
    EXACT_FIT,
    // Scale by the larger of the two screen-to-design ratios: the design frame covers the whole screen
    // and what overflows is cut off.
    NO_BORDER,
    // Scale by the smaller ratio: the whole design frame is visible, with borders.
    SHOW_ALL,
};

// The drawing surface: its size in pixels and how design points map onto it.
// Screen points have their origin at the top left (y down); design points at the bottom left (y up).
class GLView : public Ref, public ScreenToDesign {
public:
    // The shared view the host and the start-up code use.
    static GLView* getInstance();
    GLView();

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    // Until a design resolution is set, the design size equals the frame size with scale 1.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design frame lies on the surface, in pixels (y up). Negative origins mean overflow.
    const Rect& getViewPortRect() const { return viewPort_; }
    // The part of the design frame that is on screen, in design points.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Screen pixel (top-left origin) to design point.
    Vec2 convertToDesign(const Vec2& screenPoint) const override;
    // Design point to framebuffer pixel (bottom-left origin): what drawing uses.
    AffineTransform getDesignToPixelTransform() const;

private:
    void updateScale();

    Size frameSize_;
    Size designSize_;
    bool designSet_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::NO_BORDER;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    Rect viewPort_;
};

}  // namespace engine
