#include <gtest/gtest.h>

#include "GameView.h"
#include "app/DeviceInfo.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "gameComponet/ui/parse/VisibleRect.h"

namespace {

void useFrame(float w, float h) {
    prepareView(static_cast<int>(w), static_cast<int>(h));
}

void expectPoint(engine::Vec2 got, float x, float y, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x, x, 0.01);
    EXPECT_NEAR(got.y, y, 0.01);
}

TEST(VisibleRect, OffsetsAreZeroOnTheDesignFrame) {
    useFrame(960, 640);
    for (engine::Vec2 p :
         {VisibleRect::subLeft(), VisibleRect::subRight(), VisibleRect::subTop(), VisibleRect::subBottom(),
          VisibleRect::subCenter(), VisibleRect::subLeftTop(), VisibleRect::subRightTop(),
          VisibleRect::subLeftBottom(), VisibleRect::subRightBottom(), VisibleRect::subWinSize()})
        expectPoint(p, 0, 0, "sub offset");
    expectPoint(VisibleRect::center(), 480, 320, "center");
}

TEST(VisibleRect, WideScreenMovesEdgesOntoTheVisibleEdges) {
    // 1280x720 under the no-border 960x640 base: the design frame is 1137.78 x 758.52 and the
    // screen shows all its width and a 640-point band in the middle of its height.
    useFrame(1280, 720);
    const float w = 1137.78f, oy = (758.52f - 640.f) / 2;
    EXPECT_NEAR(VisibleRect::getVisibleSize().width, w, 0.01);
    EXPECT_NEAR(VisibleRect::getVisibleSize().height, 640, 0.01);
    expectPoint(VisibleRect::leftBottom(), 0, oy, "leftBottom");
    expectPoint(VisibleRect::rightTop(), w, oy + 640, "rightTop");
    expectPoint(VisibleRect::subLeftBottom(), 0, oy, "subLeftBottom");
    expectPoint(VisibleRect::subRightBottom(), w - 960, oy, "subRightBottom");
    expectPoint(VisibleRect::subRightTop(), w - 960, oy, "subRightTop");
    expectPoint(VisibleRect::subCenter(), (w - 960) / 2, oy, "subCenter");
    expectPoint(VisibleRect::subTop(), (w - 960) / 2, oy, "subTop");
    expectPoint(VisibleRect::subLeft(), 0, oy, "subLeft");
    expectPoint(VisibleRect::subWinSize(), w - 960, 0, "subWinSize");
    // The rectangle is kept for the run: a later surface change does not move it until reset.
    engine::GLView::getInstance()->setFrameSize(960, 640);
    DeviceInfo::shareDeviceInfo()->initDevice();
    EXPECT_NEAR(VisibleRect::getVisibleSize().width, w, 0.01);
    useFrame(960, 640);
}

}  // namespace
