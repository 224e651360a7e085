// The loading layers: the download screen and the white cover, the cloud curtain and the white
// fade layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "app/PublicMethod.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/ui/layer/ColorLayer.h"
#include "gameComponet/ui/layer/ProgressLayer.h"
#include "gameComponet/ui/layer/ProgressLayer2.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"

namespace {

// Drives each loading layer directly through its setters and actions, advances time with the
// fixture's frames, and reads back opacity, visibility and positions. To learn whether a layer
// takes touches, a test registers a TouchProbe behind it in the dispatcher and taps: the probe's
// count rises only when the tap gets past the layer. CallCounter receives the curtain's two
// callbacks. A probe never joins the scene, so a test that registers one must also remove it from
// the dispatcher and release it.
class LoadingLayersTest : public uitest::UIFixture {};

// Counts the touches that reach beneath the layers under test.
class TouchProbe : public engine::Layer {
public:
    // Returning true claims the touch. The count therefore goes up once per tap that no earlier
    // delegate swallowed.
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class CallCounter : public engine::Ref {
public:
    void closed(engine::Ref* object) {
        ++closedCalls;
        // Sticky: one call with a non-null object keeps this true, so a later null call cannot
        // hide it.
        closedWithObject = closedWithObject || object != nullptr;
    }
    void opened(engine::Ref*) { ++openedCalls; }
    int closedCalls = 0;
    int openedCalls = 0;
    bool closedWithObject = false;
};

}  // namespace

TEST_F(LoadingLayersTest, TheTwoKindsOfProgressLayerEachIgnoreTheOthersOperations) {
    ProgressLayer* cover = ProgressLayer::create(1);
    ASSERT_NE(cover->getCover(), nullptr);
    EXPECT_EQ(cover->getBar(), nullptr);
    EXPECT_EQ(cover->getOpacity(), 255.f);
    cover->setBarVisible(false);
    cover->setPercent(42);  // no bar: nothing happens
    // The fraction is cut off, not rounded: 127.9 reads back as 127, not 128.
    cover->setOpacity(127.9f);
    EXPECT_EQ(cover->getOpacity(), 127.f);
    cover->setOpacity(400.f);  // held to the byte, not wrapped
    EXPECT_EQ(cover->getOpacity(), 255.f);

    ProgressLayer* download = ProgressLayer::create(ProgressLayer::kDownloadKind);
    scene->addChild(download);
    ASSERT_NE(download->getBar(), nullptr);
    EXPECT_EQ(download->getCover(), nullptr);
    // This kind has no cover to fade, so the value is dropped and the opacity reads 0.
    download->setOpacity(10.f);
    EXPECT_EQ(download->getOpacity(), 0.f);
    for (int percent : {0, 42, 100}) {
        download->setPercent(percent);
        EXPECT_EQ(download->getBar()->getPercent(), static_cast<float>(percent));
        EXPECT_EQ(download->getLabel()->getTxt(), "正在更新.. " + std::to_string(percent) + "%");
    }
    // One call hides the bar, its label and the UI layer that holds them.
    download->setBarVisible(false);
    EXPECT_FALSE(download->getBar()->isVisible());
    EXPECT_FALSE(download->getLabel()->isVisible());
    EXPECT_FALSE(download->getUILayer()->isVisible());

    // Neither kind takes touches: they reach what lies beneath.
    auto* probe = new TouchProbe();
    // Lower numbers are asked first, so at 10 the probe comes late and hears the tap only if
    // neither layer claims it.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(probe, 10, true);
    scene->addChild(cover);
    frames(2);
    tap(480, 320);
    EXPECT_EQ(probe->began, 1);
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(probe);
    probe->release();
}

TEST_F(LoadingLayersTest, CloudScaleCoversWideScreensAndNeverDividesByZeroOrGoesNegative) {
    // The expected scale is visible / (2 * picture - 400), never below 1. A picture of 820 spans
    // 1240: that covers 960, so the scale stays 1, while 1400 needs 1400 / 1240, about 1.13.
    // Pictures of 200, 150 and 0 give spans of 0, -100 and -400, which must all fall back to 1.
    struct Case {
        float picture, visible, scale;
    } cases[] = {
        {820, 960, 1.f},           // wide enough already
        {820, 1400, 1400.f / 1240.f},  // scaled up to meet the edges
        {200, 960, 1.f},           // 2w - 400 = 0
        {150, 960, 1.f},           // negative span
        {0, 960, 1.f},             // no picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_FLOAT_EQ(ProgressLayer2::cloudScale(c.picture, c.visible), c.scale);
    }
}

TEST_F(LoadingLayersTest, CurtainClosesCallsBackOnceShowsTheTipAndOpensAgainSwallowingEveryTouch) {
    auto* probe = new TouchProbe();
    // One step behind the curtain's -20, so the probe hears whatever the curtain lets through.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(probe, -19, true);
    auto* counter = new CallCounter();
    ProgressLayer2* curtain = ProgressLayer2::create();
    ASSERT_NE(curtain->getBar(), nullptr);
    ASSERT_NE(curtain->getTipLabel(), nullptr);
    ASSERT_NE(curtain->getImage(), nullptr);
    scene->addChild(curtain, 100);
    curtain->setCallBack(counter, ENGINE_CALLFUNC_O(CallCounter::closed));
    curtain->startAction();
    curtain->setCallBack2(counter, ENGINE_CALLFUNC_O(CallCounter::opened));
    EXPECT_FALSE(curtain->getUILayer()->isVisible());
    EXPECT_FALSE(curtain->getBird()->isVisible());
    // The slide starts with the left cloud 1000 units left of its closed place; opening ends with
    // the right cloud 1000 to the right of its own.
    EXPECT_FLOAT_EQ(curtain->getLeftCloud()->getPosition().x, curtain->getClosedLeft().x - 1000.f);

    frames(10);
    tap(480, 320);  // mid-slide
    frames(25);
    EXPECT_EQ(counter->closedCalls, 1);
    EXPECT_FALSE(counter->closedWithObject);
    EXPECT_EQ(curtain->getLeftCloud()->getPosition(), curtain->getClosedLeft());
    EXPECT_TRUE(curtain->getBar()->isVisible());
    EXPECT_TRUE(curtain->getTipLabel()->isVisible());

    curtain->setBarVisible(true);
    curtain->setBarPercent(50);
    const engine::Vec2 barStart = curtain->getBar()->getWorldPoint();
    // The bird follows the fill: at 50 percent it stands half the bar's length past the bar's
    // start.
    EXPECT_NEAR(curtain->getBird()->getPosition().x, barStart.x + curtain->getBar()->getLength() / 2, 0.01);
    curtain->setBarPercent(100);  // full: the bar, the tip and the bird go
    EXPECT_FALSE(curtain->getUILayer()->isVisible());
    EXPECT_FALSE(curtain->getBird()->isVisible());
    // With the bar and bird hidden the curtain is still closed, and must go on swallowing taps.
    tap(480, 320);

    curtain->endAction();
    EXPECT_FALSE(curtain->getBar()->isVisible());
    frames(35);
    EXPECT_EQ(counter->openedCalls, 1);
    EXPECT_EQ(counter->closedCalls, 1);
    EXPECT_FLOAT_EQ(curtain->getRightCloud()->getPosition().x, curtain->getClosedRight().x + 1000.f);
    EXPECT_EQ(probe->began, 0);  // the curtain at -20 took both taps

    curtain->removeFromParentAndCleanup(true);
    frames(1);
    // The same tap now arrives, which proves the probe was listening all along and its earlier
    // zero was the curtain's doing.
    tap(480, 320);
    EXPECT_EQ(probe->began, 1);
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(probe);
    probe->release();
    counter->release();
}

// The tip comes from the curtain's own generator: the game's stays where it was.
TEST_F(LoadingLayersTest, TipsAreDrawnWithoutTouchingTheGamesGenerator) {
    PublicMethod::seedRandom(99);
    const uint32_t expected = PublicMethod::randomEngine()();
    // Seeding again puts the game's generator back to where its next draw is the recorded value.
    // If choosing a tip or building a curtain drew from it, the comparison below would fail.
    PublicMethod::seedRandom(99);
    ProgressLayer2::seedTipRandom(5);
    const std::vector<std::string> tips = {"a", "b", "c", "d", "e", "f"};
    std::vector<std::string> shown;
    for (int i = 0; i < 12; ++i) shown.push_back(ProgressLayer2::chooseTip(tips));
    ProgressLayer2::create();  // builds its tip from the table the same way
    EXPECT_EQ(PublicMethod::randomEngine()(), expected);
    // Only asks that the twelve picks are not all the same; the fixed tip seed makes them
    // repeatable.
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [&](const std::string& t) { return t != shown[0]; }), 0);
    EXPECT_EQ(ProgressLayer2::chooseTip({"only"}), "only");
    // An empty list must give an empty string, not an index into nothing.
    EXPECT_EQ(ProgressLayer2::chooseTip({}), "");
}

TEST_F(LoadingLayersTest, ColorLayerTakesTheLowByteAndBlocksTouchesWhileShown) {
    ColorLayer* white = ColorLayer::create();
    EXPECT_EQ(white->getDisplayedOpacity(), 0.f);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(white->getColorLayer()->getContentSize().width, win.width);
    // Opacity wraps here, where ProgressLayer clamps: 300 keeps its low byte, 300 - 256 = 44. The
    // last pair leaves the layer at 0, so the touch check below shows that blocking depends on
    // being in the scene, not on being opaque.
    for (auto [given, kept] : {std::pair<int, float>{200, 200.f}, {300, 44.f}, {255, 255.f}, {0, 0.f}}) {
        white->setOpacity(given);
        EXPECT_EQ(white->getDisplayedOpacity(), kept) << given;
    }
    auto* probe = new TouchProbe();
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(probe, -1, true);
    scene->addChild(white);
    frames(1);
    tap(100, 100);
    EXPECT_EQ(probe->began, 0);
    white->removeFromParentAndCleanup(true);
    frames(1);
    tap(100, 100);
    EXPECT_EQ(probe->began, 1);
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(probe);
    probe->release();
}
