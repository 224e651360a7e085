/*
 * Compares the visible screen with the fixed design frame. The visible points are worked out from
 * one kept rectangle, the "old" points from the design constants, and each "sub" point is the
 * difference of the two. The rectangle is fetched from the director on first use, so the director
 * must know its visible size by then; later size changes are not seen until resetForTests.
 */
#include "gameComponet/ui/parse/VisibleRect.h"

#include "engine/scene/Director.h"

using engine::Vec2;

namespace {
engine::Rect visible;

const engine::Rect& rect() {
    // A zero size stands for "not read yet"; if the director itself answers 0x0, the next call
    // asks again.
    if (visible.size.width == 0 && visible.size.height == 0) {
        engine::Director* director = engine::Director::getInstance();
        visible = engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());
    }
    return visible;
}

float ox() {
    return rect().origin.x;
}
float oy() {
    return rect().origin.y;
}
float w() {
    return rect().size.width;
}
float h() {
    return rect().size.height;
}

constexpr float kW = VisibleRect::kDesignWidth;
constexpr float kH = VisibleRect::kDesignHeight;
}  // namespace

engine::Rect VisibleRect::getVisibleRect() {
    return rect();
}
engine::Size VisibleRect::getVisibleSize() {
    return rect().size;
}
void VisibleRect::resetForTests() {
    visible = engine::Rect();
}

// Y grows upwards: bottom points sit at the origin's y and top points a full height above it.
Vec2 VisibleRect::left() {
    return {ox(), oy() + h() / 2};
}
Vec2 VisibleRect::right() {
    return {ox() + w(), oy() + h() / 2};
}
Vec2 VisibleRect::top() {
    return {ox() + w() / 2, oy() + h()};
}
Vec2 VisibleRect::bottom() {
    return {ox() + w() / 2, oy()};
}
Vec2 VisibleRect::center() {
    return {ox() + w() / 2, oy() + h() / 2};
}
Vec2 VisibleRect::leftTop() {
    return {ox(), oy() + h()};
}
Vec2 VisibleRect::rightTop() {
    return {ox() + w(), oy() + h()};
}
Vec2 VisibleRect::leftBottom() {
    return {ox(), oy()};
}
Vec2 VisibleRect::rightBottom() {
    return {ox() + w(), oy()};
}

Vec2 VisibleRect::oldLeft() {
    return {0, kH / 2};
}
Vec2 VisibleRect::oldRight() {
    return {kW, kH / 2};
}
Vec2 VisibleRect::oldTop() {
    return {kW / 2, kH};
}
Vec2 VisibleRect::oldBottom() {
    return {kW / 2, 0};
}
Vec2 VisibleRect::oldCenter() {
    return {kW / 2, kH / 2};
}
Vec2 VisibleRect::oldLeftTop() {
    return {0, kH};
}
Vec2 VisibleRect::oldRightTop() {
    return {kW, kH};
}
Vec2 VisibleRect::oldLeftBottom() {
    return {0, 0};
}
Vec2 VisibleRect::oldRightBottom() {
    return {kW, 0};
}

// With a visible area of 1136x640 at (0, 0), the left offset is (0, 0), the centre one (88, 0) and
// the right one 1096 + 40 - 960 = (176, 0).
Vec2 VisibleRect::subLeft() {
    return left() - oldLeft();
}
Vec2 VisibleRect::subRight() {
    return right() - oldRight();
}
Vec2 VisibleRect::subTop() {
    return top() - oldTop();
}
Vec2 VisibleRect::subBottom() {
    return bottom() - oldBottom();
}
Vec2 VisibleRect::subCenter() {
    return center() - oldCenter();
}
Vec2 VisibleRect::subLeftTop() {
    return leftTop() - oldLeftTop();
}
Vec2 VisibleRect::subRightTop() {
    return rightTop() - oldRightTop();
}
Vec2 VisibleRect::subLeftBottom() {
    return leftBottom() - oldLeftBottom();
}
Vec2 VisibleRect::subRightBottom() {
    return rightBottom() - oldRightBottom();
}
// Sizes only: the visible origin plays no part here, unlike in the offsets above.
Vec2 VisibleRect::subWinSize() {
    return {w() - kW, h() - kH};
}
