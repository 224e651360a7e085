#pragma once

#include "engine/base/Geometry.h"

// Anchor points of the visible screen and of the 960x640 design frame, in design points. Screens of
// another shape show more (or less) than the design frame; the "sub" offsets move what a layout
// placed against a design-frame edge onto the matching edge of the screen.
class VisibleRect {
public:
    // The visible rectangle, read from the GL view the first time it is needed and kept for the run.
    static engine::Rect getVisibleRect();
    static engine::Size getVisibleSize();

    static engine::Vec2 left();
    static engine::Vec2 right();
    static engine::Vec2 top();
    static engine::Vec2 bottom();
    static engine::Vec2 center();
    static engine::Vec2 leftTop();
    static engine::Vec2 rightTop();
    static engine::Vec2 leftBottom();
    static engine::Vec2 rightBottom();

    static engine::Vec2 oldLeft();
    static engine::Vec2 oldRight();
    static engine::Vec2 oldTop();
    static engine::Vec2 oldBottom();
    static engine::Vec2 oldCenter();
    static engine::Vec2 oldLeftTop();
    static engine::Vec2 oldRightTop();
    static engine::Vec2 oldLeftBottom();
    static engine::Vec2 oldRightBottom();

    // Each visible point minus the design-frame point of the same name.
    static engine::Vec2 subLeft();
    static engine::Vec2 subRight();
    static engine::Vec2 subTop();
    static engine::Vec2 subBottom();
    static engine::Vec2 subCenter();
    static engine::Vec2 subLeftTop();
    static engine::Vec2 subRightTop();
    static engine::Vec2 subLeftBottom();
    static engine::Vec2 subRightBottom();
    // (visible width - 960, visible height - 640).
    static engine::Vec2 subWinSize();

    // Forget the kept rectangle so the next call reads the GL view again (tests that change the
    // surface size within one process).
    static void resetForTests();

    static constexpr float kDesignWidth = 960.0f;
    static constexpr float kDesignHeight = 640.0f;
};
