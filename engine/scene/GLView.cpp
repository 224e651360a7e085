/*
 * Maps between design points and frame pixels. Changing the frame size, design size or policy
 * recomputes the scales and a centred viewport, which the visible area, touch conversion and
 * drawing transform then read.
 */
#include "engine/scene/GLView.h"

#include <algorithm>

namespace engine {

GLView* GLView::getInstance() {
    static GLView* view = new GLView();
    return view;
}

GLView::GLView() = default;

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    // Until a design size is set, it follows the frame, which gives a scale of 1.
    if (!designSet_)
        designSize_ = frameSize_;
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f)
        return;
    designSize_ = Size(width, height);
    designSet_ = true;
    policy_ = policy;
    updateScale();
}

void GLView::updateScale() {
    // Avoids dividing by zero here, and leaves scales of 1 that the later conversions can divide
    // by.
    if (designSize_.width <= 0.f || designSize_.height <= 0.f || frameSize_.width <= 0.f ||
        frameSize_.height <= 0.f) {
        scaleX_ = scaleY_ = 1.f;
        viewPort_ = Rect(0.f, 0.f, frameSize_.width, frameSize_.height);
        return;
    }
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    // For a 400x300 design on a 1200x600 frame the axis scales are 3 and 2. NO_BORDER takes 3,
    // giving a 1200x900 viewport at y -150; SHOW_ALL takes 2, giving 800x600 at x 200. Other
    // policies keep both scales and stretch.
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
    } else if (policy_ == ResolutionPolicy::SHOW_ALL) {
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    }
    float viewW = designSize_.width * scaleX_;
    float viewH = designSize_.height * scaleY_;
    viewPort_ = Rect((frameSize_.width - viewW) / 2.f, (frameSize_.height - viewH) / 2.f, viewW, viewH);
}

Size GLView::getVisibleSize() const {
    if (policy_ != ResolutionPolicy::NO_BORDER)
        return designSize_;
    return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ != ResolutionPolicy::NO_BORDER)
        return Vec2::ZERO;
    // In the NO_BORDER example 400x200 points are visible, starting at (0, 50).
    Size visible = getVisibleSize();
    return Vec2((designSize_.width - visible.width) / 2.f, (designSize_.height - visible.height) / 2.f);
}

Vec2 GLView::convertToDesign(const Vec2& screenPoint) const {
    float x = (screenPoint.x - viewPort_.origin.x) / scaleX_;
    // Flips y, since screen points grow downwards and design points upwards. Centring makes the
    // top and bottom margins equal, so one origin serves both directions: screen y 0 gives (-150 +
    // 900) / 3 = 250, the visible top.
    float y = (viewPort_.origin.y + viewPort_.size.height - screenPoint.y) / scaleY_;
    return Vec2(x, y);
}

AffineTransform GLView::getDesignToPixelTransform() const {
    return AffineTransform(scaleX_, 0.f, 0.f, scaleY_, viewPort_.origin.x, viewPort_.origin.y);
}

}  // namespace engine
