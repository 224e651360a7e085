/*
 * Checks affine transforms and rectangle operations against results worked out by hand, with a
 * tolerance for transformed points and exact equality for intersections and unions of whole
 * numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Geometry.h"

using namespace engine;

namespace {
void expectNear(const Vec2& actual, const Vec2& expected) {
    // Pi is rounded in float, so a quarter turn leaves a tiny remainder where zero is expected.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
}  // namespace

TEST(AffineTransform, ConcatAppliesThisTransformFirst) {
    AffineTransform scale = AffineTransform::makeScale(2, 3);
    AffineTransform move = AffineTransform::makeTranslation(10, 20);
    // Scale then move: (1,1) -> (2,3) -> (12,23); the other order gives (22,63).
    expectNear(scale.concat(move).apply(Vec2(1, 1)), Vec2(12, 23));
    expectNear(move.concat(scale).apply(Vec2(1, 1)), Vec2(22, 63));
    // translate() puts the step before the transform.
    expectNear(scale.translate(1, 0).apply(Vec2(0, 0)), Vec2(2, 0));
}

TEST(AffineTransform, RotationIsCounterClockwiseAndInvertUndoes) {
    AffineTransform rotate = AffineTransform::makeRotation(3.14159265f / 2);
    expectNear(rotate.apply(Vec2(1, 0)), Vec2(0, 1));
    AffineTransform t =
        AffineTransform::makeScale(2, 0.5f).concat(rotate).concat(AffineTransform::makeTranslation(-7, 3));
    Vec2 p(3.5f, -2.f);
    expectNear(t.invert().apply(t.apply(p)), p);
    // A zero scale on one axis flattens the plane and cannot be undone, so the identity is
    // returned instead.
    EXPECT_TRUE(AffineTransform::makeScale(0, 1).invert().isIdentity());
}

TEST(AffineTransform, RectApplyGivesTheBoundsOfTheCorners) {
    Rect r = AffineTransform::makeRotation(3.14159265f / 4).apply(Rect(0, 0, 2, 2));
    // The 2x2 square turns about its corner at the origin. Its other corners land at (1.414,
    // 1.414), (0, 2.828) and (-1.414, 1.414), which set the bounds.
    float half = std::sqrt(2.f);
    EXPECT_NEAR(r.getMinX(), -half, 1e-4f);
    EXPECT_NEAR(r.getMaxX(), half, 1e-4f);
    EXPECT_NEAR(r.getMinY(), 0.f, 1e-4f);
    EXPECT_NEAR(r.getMaxY(), 2 * half, 1e-4f);
}

TEST(Rect, ContainmentIncludesEdgesAndTouchingRectsDoNotIntersect) {
    Rect r(10, 10, 20, 10);
    struct Case {
        Vec2 point;
        bool inside;
    } cases[] = {
        {{10, 10}, true}, {{30, 20}, true}, {{20, 15}, true}, {{9.9f, 15}, false}, {{20, 20.1f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    // This one starts at x = 30, just where r ends; a shared edge is no overlap, although
    // containsPoint counts it as inside.
    EXPECT_FALSE(r.intersectsRect(Rect(30, 10, 5, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(29, 19, 5, 5)));
    // x runs from max(10, 25) to min(30, 35) and y from max(10, 5) to min(20, 15), which leaves 5
    // by 5 at (25, 10).
    EXPECT_EQ(r.intersection(Rect(25, 5, 10, 10)), Rect(25, 10, 5, 5));
    EXPECT_EQ(r.intersection(Rect(100, 100, 1, 1)), Rect::ZERO);
    EXPECT_EQ(r.unionWithRect(Rect(0, 0, 1, 1)), Rect(0, 0, 30, 20));
}
