// The tutorial engine and its overlays on real screens: the queue's steps, their overlays on the
// root layer, taps that do the pointed action, and the ways a step must not hang or be skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/EventManager.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/KPEventObj.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "app/SystemInfo.h"
#include "data/DateTemplate.h"
#include "data/TeachGroupTemplate.h"
#include "data/TeachTemplate.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/sprite/SceneNode.h"
#include "net/GameSocket.h"
#include "scenes/MainTowerScene.h"
#include "teach/ArrowLayer.h"
#include "teach/ArrowSpeakLayer.h"
#include "teach/SpeakLayer.h"
#include "teach/TeachManager.h"
#include "teach/TeachMaskLayer.h"

namespace {

using windowtest::childrenOf;

// Where the target button of the fixture's layer stands.
const engine::Vec2 kTarget(480, 400);

// Hears one event and keeps the payload's value.
class EventEar : public engine::Ref {
public:
    void onEvent(engine::Ref* payload) { values.push_back(static_cast<KPEventObj*>(payload)->value); }
    std::vector<std::string> values;
};

class TeachTest : public windowtest::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        teach = TeachManager::shareTeachManager();
        root = MainScene::shareMainScene();
    }
    void TearDown() override {
        // The root layer outlives the test: no overlay may stay on it for the next one.
        for (TeachInterface* overlay : overlays<TeachInterface>()) overlay->removeFromParentAndCleanup(true);
        WindowFixture::TearDown();
    }
    // A step row of its own (ids never repeat in the run, so rows of earlier tests stay apart).
    TeachTemplate* step(int overlayKind) {
        static int serial = 0;
        auto* row = new TeachTemplate();
        row->id = "test-step-" + std::to_string(++serial);
        row->overlayKind = overlayKind;
        row->maskRadius = 1.0;
        row->speaker = -1;
        DateTemplate::shareDateTemplate()->pushIExcelBean("TeachTemplate", row);
        return row;
    }
    std::string group(const std::vector<TeachTemplate*>& steps, std::string id = "") {
        static int serial = 0;
        auto* row = new TeachGroupTemplate();
        row->id = id.empty() ? "test-group-" + std::to_string(++serial) : id;
        for (TeachTemplate* s : steps) row->stepIds.push_back(s ? s->id : "no-such-step");
        DateTemplate::shareDateTemplate()->pushIExcelBean("TeachGroupTemplate", row);
        return row->id;
    }
    TeachTemplate* pointAt(const std::string& layer, const std::string& component, int overlayKind = 0) {
        TeachTemplate* row = step(overlayKind);
        row->targetKind = 1;
        row->targetName = layer;
        row->componentName = component;
        return row;
    }
    // A layer named "teachtarget" with the button "goButton", whose release the recorder hears.
    UILayer* targetLayer() {
        addFrame("teach_test_btn.png", 120, 60);
        UILayer* ui = parse("teach/teachtarget.json",
                            R"({"widgetTree":{"classname":"Panel","options":{"name":"root","width":960,"height":640},
                                "children":[{"classname":"Button","options":{"name":"goButton","x":480,"y":400,
                                "normal":"teach_test_btn.png"}}]}})");
        ui->registerReleasedEvent("goButton", recorder, ENGINE_CALLFUNC_O(uitest::Recorder::onComponent));
        screen()->addChild(ui);
        return ui;
    }
    template <class T>
    std::vector<T*> overlays() const {
        return childrenOf<T>(root);
    }
    // The game's own hub over the pack, in place of the fixture's plain screen.
    MainTowerScene* realHub() {
        std::vector<std::string> paths = SystemInfo::searchPathsForRoot(std::string(QG_BINARY_DIR) + "/hd");
        paths.push_back(outputDir());
        engine::FileUtils::getInstance()->setSearchPaths(paths);
        manager->setSceneFactory(nullptr);
        manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_MAIN_TOWER);
        return dynamic_cast<MainTowerScene*>(screen());
    }
    // Ticks of the screens' logic timer with frames between them.
    void run(float seconds) { frames(static_cast<int>(seconds * 60) + 1); }

    TeachManager* teach = nullptr;
    MainScene* root = nullptr;
};

TEST_F(TeachTest, SpeechStepsShowOneAfterAnotherAndTheGroupLeavesAfterItsLast) {
    run(0.1f);
    EXPECT_FALSE(teach->isTeaching());
    EXPECT_TRUE(overlays<TeachInterface>().empty());

    TeachTemplate* first = step(1);
    first->speech = "第一句";
    TeachTemplate* second = step(1);
    second->speech = "第二句";
    teach->appendTeach(group({first, second}));
    run(0.1f);
    ASSERT_EQ(overlays<SpeakLayer>().size(), 1u);
    EXPECT_EQ(overlays<SpeakLayer>()[0]->getZOrder(), TeachManager::kOverlayZ);
    EXPECT_EQ(teach->findNext()->state, TeachObj::kShowing);
    // The overlay takes every touch.
    run(0.3f);
    tap(100, 100);
    EXPECT_EQ(beneath->touches, 0);
    // A second tap while the box slides out skips nothing.
    tap(100, 100);
    run(0.4f);
    ASSERT_TRUE(teach->isTeaching());
    EXPECT_EQ(teach->findNext()->stepIndex, 1);
    EXPECT_EQ(teach->getCurrentTeachTemplate()->id, second->id);
    ASSERT_EQ(overlays<SpeakLayer>().size(), 1u);

    run(0.3f);
    tap(100, 100);
    run(0.4f);
    EXPECT_FALSE(teach->isTeaching());
    EXPECT_TRUE(overlays<TeachInterface>().empty());
    tap(100, 100);
    EXPECT_EQ(beneath->touches, 1);
}

TEST_F(TeachTest, UnknownRowsAreSkippedWithoutAnOverlay) {
    teach->appendTeach("no-such-group");
    EXPECT_FALSE(teach->isTeaching());
    TeachTemplate* odd = step(7);  // no overlay of that kind
    teach->appendTeach(group({nullptr, odd}));
    run(0.2f);
    EXPECT_FALSE(teach->isTeaching());
    EXPECT_TRUE(overlays<TeachInterface>().empty());
}

TEST_F(TeachTest, AStepWaitsForTheSceneChangeAndForAnAcceptedDuel) {
    TeachTemplate* speech = step(1);
    teach->appendTeach(group({speech}));
    GameSocket::shareGameSocket()->holdDispatch(true);
    run(0.2f);
    EXPECT_TRUE(overlays<TeachInterface>().empty());
    GameSocket::shareGameSocket()->holdDispatch(false);
    run(0.05f);
    EXPECT_EQ(overlays<SpeakLayer>().size(), 1u);
    teach->reset();
    EXPECT_TRUE(overlays<TeachInterface>().empty());

    // While a duel challenge is accepted only the duel's group goes on.
    GameInfo::shareGameInfo()->challengeAccepted = 1;
    teach->appendTeach(group({speech}));
    run(0.2f);
    EXPECT_TRUE(overlays<TeachInterface>().empty());
    EXPECT_EQ(teach->findNext()->state, TeachObj::kWaiting);
    teach->clear();
    teach->appendTeach(group({speech}, TeachManager::kDuelGroup));
    run(0.05f);
    EXPECT_EQ(overlays<SpeakLayer>().size(), 1u);
}

TEST_F(TeachTest, TheOverlayOfAClearedQueueFinishesNoOtherGroupsStep) {
    teach->appendTeach(group({step(1)}));
    run(0.05f);
    ASSERT_EQ(overlays<SpeakLayer>().size(), 1u);
    SpeakLayer* old = overlays<SpeakLayer>()[0];
    teach->clear();
    teach->appendTeach(group({step(1), step(1)}));
    run(0.05f);
    ASSERT_EQ(overlays<SpeakLayer>().size(), 2u);
    old->onNext(old);  // the old overlay reports, late
    run(0.05f);
    EXPECT_EQ(overlays<SpeakLayer>().size(), 1u);
    EXPECT_EQ(teach->findNext()->stepIndex, 0);
    EXPECT_EQ(teach->findNext()->state, TeachObj::kShowing);
}

TEST_F(TeachTest, ArrowTapInsideTheLitAreaDoesTheTargetsActionAndOutsideNothing) {
    targetLayer();
    teach->appendTeach(group({pointAt("teachtarget", "goButton")}));
    run(0.1f);
    ASSERT_EQ(overlays<ArrowLayer>().size(), 1u);
    ArrowLayer* arrow = overlays<ArrowLayer>()[0];
    EXPECT_FALSE(arrow->isWaiting());
    EXPECT_EQ(arrow->getTarget(), kTarget);
    // The lit area is the halo's unscaled size about the target.
    const float half = arrow->getMask()->getSize().width / 2;
    EXPECT_GT(half, 0);
    EXPECT_TRUE(arrow->checkClicked(kTarget + engine::Vec2(half - 1, 0)));
    EXPECT_FALSE(arrow->checkClicked(kTarget + engine::Vec2(half + 2, 0)));

    tap(kTarget.x + half + 2, kTarget.y);
    EXPECT_TRUE(recorder->names.empty());
    EXPECT_EQ(beneath->touches, 0);
    EXPECT_EQ(overlays<ArrowLayer>().size(), 1u);
    tap(kTarget.x + half - 1, kTarget.y);
    EXPECT_EQ(recorder->names, std::vector<std::string>{"goButton"});
    run(0.05f);
    EXPECT_FALSE(teach->isTeaching());
}

TEST_F(TeachTest, ArrowsOnTheHubScrollTheMapToTheBuildingAndATapThereOpensIt) {
    MainTowerScene* hub = realHub();
    ASSERT_NE(hub, nullptr);
    const float range = hub->getScrollRange().width;
    ASSERT_GT(range, 0.f);
    auto* ear = new EventEar();
    EventManager::shareEventManager()->registerEvent("click_build_event", ear, ENGINE_CALLFUNC_O(EventEar::onEvent));
    struct Case {
        const char* building;
        float mapX;  // where the step leaves the map
    };
    for (const Case& c : {Case{"6", -range}, Case{"3", 0.f}, Case{"8", -range}, Case{"2", 0.f}}) {
        SCOPED_TRACE(c.building);
        hub->moveMapPos(engine::Vec2(-range / 2 - hub->getMapContainer()->getPosition().x, 0));  // centred
        TeachTemplate* row = step(0);
        row->targetKind = 2;
        row->targetName = c.building;
        row->eventName = "click_build_event";
        row->eventValue = c.building;
        teach->appendTeach(group({row}));
        run(0.1f);
        ASSERT_EQ(overlays<ArrowLayer>().size(), 1u);
        ArrowLayer* arrow = overlays<ArrowLayer>()[0];
        ASSERT_FALSE(arrow->isWaiting());
        EXPECT_FLOAT_EQ(hub->getMapContainer()->getPosition().x, c.mapX);
        SceneNode* building = hub->findBuildByBuildName(std::string("b") + c.building);
        ASSERT_NE(building, nullptr);
        const engine::Vec2 at = building->getWorldPoint();
        EXPECT_TRUE(at.x > 0 && at.x < 960) << at.x;
        EXPECT_TRUE(arrow->checkClicked(at));
        if (ear->values.empty() && std::string(c.building) == "6") {
            // A tap there does the step's action (what the building then opens may cover the
            // hub, so the other steps are only pointed).
            tap(at.x, 640 - at.y);
            EXPECT_EQ(ear->values, std::vector<std::string>{c.building});
            run(0.05f);
            EXPECT_FALSE(teach->isTeaching());
        }
        teach->clear();
        for (TeachInterface* overlay : overlays<TeachInterface>()) overlay->removeFromParentAndCleanup(true);
    }
    EventManager::shareEventManager()->unregisterEvent(ear);
    ear->release();
}

TEST_F(TeachTest, ATargetThatNeverAppearsIsGivenUpInsteadOfLockingTheScreen) {
    // On the hub: a layer that is never built, a component the layer lacks, and a map building
    // that is not there.
    MainTowerScene* map = realHub();
    ASSERT_NE(map, nullptr);
    beneath = windowtest::Beneath::create();
    map->addChild(beneath, -1);
    targetLayer();
    auto* ear = new EventEar();
    EventManager::shareEventManager()->registerEvent("click_build_event", ear, ENGINE_CALLFUNC_O(EventEar::onEvent));
    TeachTemplate* building = step(0);
    building->targetKind = 2;
    building->targetName = "12";
    building->eventName = "click_build_event";
    building->eventValue = "12";
    for (TeachTemplate* row : {pointAt("noSuchLayer", "goButton"), pointAt("teachtarget", "noSuchButton"), building}) {
        SCOPED_TRACE(row->componentName + row->targetName);
        teach->appendTeach(group({row}));
        run(0.1f);
        ASSERT_EQ(overlays<ArrowLayer>().size(), 1u);
        EXPECT_TRUE(overlays<ArrowLayer>()[0]->isWaiting());
        tap(kTarget.x, kTarget.y);
        EXPECT_EQ(beneath->touches, 0);
        run(ArrowLayer::kTargetWait);
        EXPECT_TRUE(overlays<ArrowLayer>().empty());
        EXPECT_FALSE(teach->isTeaching());
        tap(10, 10);
        EXPECT_EQ(beneath->touches, 1);
        beneath->touches = 0;
    }
    // The steps did nothing they were not asked to.
    EXPECT_TRUE(recorder->names.empty());
    EXPECT_TRUE(ear->values.empty());
    EventManager::shareEventManager()->unregisterEvent(ear);
    ear->release();
}

TEST_F(TeachTest, ArrowWithSpeechFinishesOnAnyTouchOnlyWhenTheStepSaysSo) {
    targetLayer();
    for (bool anyTouch : {false, true}) {
        SCOPED_TRACE(anyTouch);
        recorder->names.clear();
        TeachTemplate* row = pointAt("teachtarget", "goButton", 2);
        row->speech = "点这里";
        row->speaker = 1;
        if (anyTouch)
            row->eventName = ArrowSpeakLayer::kNextEvent;
        teach->appendTeach(group({row}));
        run(0.3f);
        ASSERT_EQ(overlays<ArrowSpeakLayer>().size(), 1u);
        tap(20, 600);  // far from the target
        run(0.05f);
        EXPECT_EQ(overlays<ArrowSpeakLayer>().empty(), anyTouch);
        if (!anyTouch) {
            tap(kTarget.x, kTarget.y);
            run(0.05f);
            EXPECT_EQ(recorder->names, std::vector<std::string>{"goButton"});
            EXPECT_TRUE(overlays<ArrowSpeakLayer>().empty());
        } else {
            EXPECT_TRUE(recorder->names.empty());
        }
        EXPECT_FALSE(teach->isTeaching());
        EXPECT_EQ(beneath->touches, 0);
    }
}

TEST_F(TeachTest, SpeechReplacesOnlyTheFirstNameMark) {
    struct Case {
        const char* text;
        const char* shown;
    };
    for (Case c : {Case{"你好，[name]！", "你好，小明！"}, Case{"没有名字", "没有名字"},
                   Case{"[name]和[name]", "小明和[name]"}, Case{"", ""}}) {
        EXPECT_EQ(SpeakLayer::speechText(c.text, "小明"), c.shown);
    }
}

}  // namespace

// Reports that come too late, a step with no screen to show on, and the end of a group's steps.
TEST_F(TeachTest, LateReportsChangeNothingAStepWithoutAScreenWaitsAndTheLastStepEndsTheGroup) {
    teach->appendTeach(group({step(1), step(1)}));
    run(0.05f);
    ASSERT_EQ(overlays<SpeakLayer>().size(), 1u);
    SpeakLayer* first = overlays<SpeakLayer>()[0];
    first->retain();
    first->onNext(first);
    EXPECT_EQ(teach->getShowingOverlay(), nullptr) << "a finished overlay is forgotten";
    run(0.05f);
    ASSERT_EQ(overlays<SpeakLayer>().size(), 1u);
    EXPECT_EQ(teach->findNext()->stepIndex, 1);
    // The first overlay, gone from the screen, reports again: the second step stays.
    teach->onNext(first);
    run(0.05f);
    first->release();
    EXPECT_EQ(teach->findNext()->stepIndex, 1);
    EXPECT_EQ(teach->findNext()->state, TeachObj::kShowing);
    ASSERT_EQ(overlays<SpeakLayer>().size(), 1u);
    SpeakLayer* second = overlays<SpeakLayer>()[0];
    second->onNext(second);
    run(0.05f);
    EXPECT_FALSE(teach->isTeaching()) << "the last step ends its group";
    EXPECT_TRUE(overlays<TeachInterface>().empty());

    // A step index at or past the end reads no row and ends the group at its next check.
    teach->appendTeach(group({step(1), step(1)}));
    TeachObj* head = teach->findNext();
    for (int index : {2, 7}) {
        SCOPED_TRACE(index);
        head->stepIndex = index;
        EXPECT_EQ(teach->getCurrentTeachTemplate(), nullptr);
    }
    head->state = TeachObj::kFinished;
    run(0.05f);
    EXPECT_FALSE(teach->isTeaching());
    EXPECT_TRUE(overlays<TeachInterface>().empty());
    // A group of no steps ends without an overlay.
    teach->appendTeach(group({}));
    run(0.1f);
    EXPECT_FALSE(teach->isTeaching());
    EXPECT_TRUE(overlays<TeachInterface>().empty());

    // With no screen in place the step waits, and shows once there is one.
    teach->appendTeach(group({step(1)}));
    SceneManager* manager = SceneManager::shareSceneManager();
    manager->removeCurrentScene();
    for (int i = 0; i < 10; ++i) teach->check(0.02f);
    EXPECT_EQ(teach->findNext()->state, TeachObj::kWaiting);
    EXPECT_TRUE(overlays<TeachInterface>().empty());
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_MAIN_TOWER);
    run(0.05f);
    EXPECT_EQ(teach->findNext()->state, TeachObj::kShowing);
    EXPECT_EQ(overlays<SpeakLayer>().size(), 1u);
}
