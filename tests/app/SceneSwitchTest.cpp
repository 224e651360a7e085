/*
 * Checks how the scene manager switches screens directly and through a timed transition on the
 * root layer, by comparing a journal of events with the expected order. The fixture installs a
 * factory whose screens write their creation, enter, exit and destruction into one shared journal,
 * so a test performs a switch, drains the autorelease pool or runs frames, and then reads the
 * order back. Timed switches are also watched through the dispatch hold, which stays on across the
 * gap with no current screen. The last tests look at the screen base itself: its layers, its event
 * listener and its touch click.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FreshGame.h"
#include "app/EventManager.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/KPEventObj.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/ui/layer/CommSceneLayer.h"
#include "gameComponet/ui/layer/TipLayer.h"

namespace {

using Journal = std::vector<std::string>;

// A screen that writes its switch calls and its destruction into a journal.
class RecordingScene : public GameScene {
public:
    static RecordingScene* create(int sceneId, Journal* journal) {
        auto* scene = new RecordingScene(journal);
        // Read before initScene() runs, so it holds what the manager had stored by the time it
        // called the factory. The replace test uses it to prove that the id is recorded before the
        // screen is built.
        scene->idSeenAtCreation = SceneManager::shareSceneManager()->lastCreatedSceneId;
        if (!scene->initScene(sceneId)) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    void onGameEnter() override { journal->push_back("enter " + std::to_string(sceneId)); }
    void onGameExit() override { journal->push_back("exit " + std::to_string(sceneId)); }

    int idSeenAtCreation = 0;

private:
    explicit RecordingScene(Journal* j) : journal(j) {}
    ~RecordingScene() override { journal->push_back("destroy " + std::to_string(sceneId)); }
    // Borrowed from the fixture, not owned. The destructor writes through it too, so the journal
    // has to outlive the screen.
    Journal* journal;
};

class SceneSwitchTest : public FreshGameTest {
protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        director = engine::Director::getInstance();
        director->reset();
        director->runWithScene(MainScene::scene());
        manager = SceneManager::shareSceneManager();
        // The "create" entry is written before the screen is constructed, so it marks every call
        // that reaches the factory. The lambda captures the fixture, which is why TearDown takes
        // it out of the shared manager again.
        manager->setSceneFactory([this](int id) -> GameScene* {
            journal.push_back("create " + std::to_string(id));
            return RecordingScene::create(id, &journal);
        });
    }
    void TearDown() override {
        while (manager->getSceneStackSize() > 0) manager->changeScene(SCENE_CHANGE_POP, 0);
        manager->removeCurrentScene();
        // A switch still running could put up another screen after the removal above, hence the
        // second removal below.
        finishSceneSwitch();  // lets a switch under way finish
        manager->removeCurrentScene();
        manager->setSceneFactory(nullptr);
        director->reset();
    }
    // Each frame is a fixed step of 1/60 s whatever the real time, so 20 frames are a third of a
    // second of transition.
    void frames(int n) {
        for (int i = 0; i < n; ++i) director->mainLoop(1.f / 60.f);
    }
    // Lets the autorelease pool give back creation references, so removal shows as destruction.
    void drain() { engine::AutoreleasePool::getInstance()->clear(); }
    // Gives -1 when no screen is current, which is how the tests recognise the gap between the old
    // screen and the new one.
    int currentId() const {
        GameScene* s = manager->getCurrentGameScene();
        return s ? s->getSceneID() : -1;
    }
    // False for null as well as for a screen that is alive but detached, such as one waiting on
    // the stack.
    bool isOnRoot(GameScene* scene) const {
        return scene && scene->getParent() == MainScene::shareMainScene();
    }

    engine::Director* director = nullptr;
    SceneManager* manager = nullptr;
    Journal journal;
};

TEST_F(SceneSwitchTest, ReplaceExitsTheOldScreenBeforeItGoesAndEntersTheNewOneAfterItIsAdded) {
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_DOWNLOAD);
    drain();
    EXPECT_EQ(currentId(), SCENE_DOWNLOAD);
    EXPECT_TRUE(isOnRoot(manager->getCurrentGameScene()));
    journal.clear();

    manager->changeScene(SCENE_CHANGE_REPLACE2, SCENE_MODEL_SELECT);
    // Compared before drain(), while the old screen has been told to exit but is not yet
    // destroyed. Its destruction shows only after the pool is cleared.
    EXPECT_EQ(journal, (Journal{"exit 38", "create 21", "enter 21"}));
    drain();
    EXPECT_EQ(journal.back(), "destroy 38");
    EXPECT_EQ(manager->lastCreatedSceneId, SCENE_MODEL_SELECT);
    // The cast holds because the fixture's factory builds nothing but RecordingScene.
    EXPECT_EQ(static_cast<RecordingScene*>(manager->getCurrentGameScene())->idSeenAtCreation,
              SCENE_MODEL_SELECT);
    EXPECT_FALSE(manager->isDispatchHeld());
}

TEST_F(SceneSwitchTest, PushKeepsTheOldScreenAndPopBringsItBackWithoutEnter) {
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_BALANCE);
    drain();
    GameScene* result = manager->getCurrentGameScene();
    journal.clear();

    manager->changeScene(SCENE_CHANGE_PUSH, SCENE_ZHI_SHI_HUI_GU);
    drain();
    // Unlike a replace, a push creates the new screen before the old one hears its exit. No
    // "destroy 29" follows even after drain(), since the stack keeps that screen alive, though off
    // the root.
    EXPECT_EQ(journal, (Journal{"create 30", "exit 29", "enter 30"}));
    EXPECT_EQ(manager->getSceneStackSize(), 1u);
    EXPECT_FALSE(isOnRoot(result));
    EXPECT_EQ(currentId(), SCENE_ZHI_SHI_HUI_GU);
    journal.clear();

    manager->changeScene(SCENE_CHANGE_POP, 0);
    drain();
    // The screen that returns gets no "enter 29", so anything it does on entering is not repeated
    // after a pop.
    EXPECT_EQ(journal, (Journal{"exit 30", "destroy 30"}));
    EXPECT_EQ(manager->getCurrentGameScene(), result);
    EXPECT_TRUE(isOnRoot(result));
    EXPECT_EQ(manager->getSceneStackSize(), 0u);
    EXPECT_FALSE(manager->isDispatchHeld());
}

// Requests that cannot be carried out change nothing and never leave dispatch held.
TEST_F(SceneSwitchTest, RefusedSwitchesKeepTheScreenAndReleaseTheHold) {
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_LOGIN);
    drain();
    GameScene* login = manager->getCurrentGameScene();
    journal.clear();
    struct Case {
        const char* what;
        int mode;
        int sceneId;
    };
    for (Case c : {Case{"unknown id, replace", SCENE_CHANGE_REPLACE2, 5},
                   Case{"unknown id, push", SCENE_CHANGE_PUSH, 37},
                   Case{"pop with nothing pushed", SCENE_CHANGE_POP, 0},
                   Case{"unknown mode", 7, SCENE_MODEL_SELECT}}) {
        SCOPED_TRACE(c.what);
        // Puts the hold in place first. Otherwise the check below would pass even if a refused
        // switch left an existing hold alone.
        manager->dispatchMessageWait();
        manager->changeScene(c.mode, c.sceneId);
        EXPECT_EQ(manager->getCurrentGameScene(), login);
        EXPECT_TRUE(isOnRoot(login));
        EXPECT_FALSE(manager->isDispatchHeld());

        manager->changeSceneWithAction(c.mode, SCENE_TRANSITION_CURTAIN, c.sceneId);
        EXPECT_FALSE(manager->isDispatchHeld());
        // Gives a switch that was wrongly started or queued a tenth of a second to show itself.
        frames(6);
        EXPECT_EQ(manager->getCurrentGameScene(), login);
    }
    // The factory would log "create" for any id, so an empty journal proves that no refused
    // request reached it and that the login screen was never told to exit.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager->createLayer(3), nullptr);
    // The id is recorded even though no layer came of it, so lastCreatedSceneId names the last id
    // asked for, not the last screen built.
    EXPECT_EQ(manager->lastCreatedSceneId, 3);
}

TEST_F(SceneSwitchTest, SwitchWithActionHoldsDispatchUntilTheNewScreenIsInPlace) {
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_LOGIN);
    drain();
    journal.clear();

    manager->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, SCENE_SERVER_LIST);
    EXPECT_TRUE(manager->isDispatchHeld());
    // The old screen stays while the clouds close over it, and goes once they have met.
    frames(20);
    EXPECT_EQ(currentId(), SCENE_LOGIN);
    EXPECT_TRUE(manager->isDispatchHeld());
    int framesWithoutScreen = 0;
    while (currentId() != SCENE_SERVER_LIST && framesWithoutScreen < 120) {
        frames(1);
        if (currentId() == -1) {
            ++framesWithoutScreen;
            EXPECT_TRUE(manager->isDispatchHeld());
        }
    }
    // At least one frame must pass between the removal of the old screen and the arrival of the
    // new one, with dispatch held throughout that gap.
    EXPECT_GT(framesWithoutScreen, 0);
    EXPECT_EQ(currentId(), SCENE_SERVER_LIST);
    EXPECT_FALSE(manager->isDispatchHeld());
    // Here the old screen is destroyed before the new one is created, without a drain() call,
    // whereas a direct replace creates the new one first.
    EXPECT_EQ(journal, (Journal{"exit 20", "destroy 20", "create 32", "enter 32"}));
    EXPECT_TRUE(finishSceneSwitch());
}

TEST_F(SceneSwitchTest, PushAndPopWithActionHoldTheDispatchUntilDone) {
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_BALANCE);
    drain();
    GameScene* result = manager->getCurrentGameScene();

    manager->changeSceneWithAction(SCENE_CHANGE_PUSH, SCENE_TRANSITION_FADE, SCENE_ZHI_SHI_HUI_GU);
    EXPECT_TRUE(manager->isDispatchHeld());
    EXPECT_EQ(manager->getCurrentGameScene(), result);  // a push keeps it until the switch
    ASSERT_TRUE(finishSceneSwitch());
    EXPECT_EQ(currentId(), SCENE_ZHI_SHI_HUI_GU);
    EXPECT_FALSE(manager->isDispatchHeld());

    manager->changeSceneWithAction(SCENE_CHANGE_POP, SCENE_TRANSITION_FADE, 0);
    EXPECT_TRUE(manager->isDispatchHeld());
    ASSERT_TRUE(finishSceneSwitch());
    // Compares pointers, not ids: the pop has to bring back the very same object, not a new screen
    // with id 29.
    EXPECT_EQ(manager->getCurrentGameScene(), result);
    EXPECT_FALSE(manager->isDispatchHeld());
}

TEST_F(SceneSwitchTest, ASwitchAskedForDuringAnotherRunsAfterItNeverInterleaved) {
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_LOGIN);
    drain();
    journal.clear();
    MainScene* root = MainScene::shareMainScene();

    manager->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, SCENE_SERVER_LIST);
    for (int i = 0; i < 60 && currentId() != -1; ++i) frames(1);  // the curtain has closed over it
    ASSERT_EQ(currentId(), -1);
    // Asked while no screen is current: must not release the running switch's hold.
    manager->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, SCENE_CREATE_ROLE);
    EXPECT_TRUE(manager->isDispatchHeld());
    EXPECT_TRUE(root->hasQueuedSwitch());
    bool heldUntilSecondDone = true;
    std::size_t mostCovers = 0;
    // Runs on after the last screen has arrived until the root is idle, so the second curtain's
    // opening is counted too. The limit of 400 frames ends the loop if the switch never does.
    for (int i = 0; i < 400 && (currentId() != SCENE_CREATE_ROLE || root->isSwitching()); ++i) {
        frames(1);
        // The hold may be off while screen 32 or 24 is current, for instance between the two
        // switches. Only a frame with neither in place and no hold counts as a failure.
        if (currentId() != SCENE_CREATE_ROLE && !manager->isDispatchHeld() &&
            currentId() != SCENE_SERVER_LIST)
            heldUntilSecondDone = false;
        // Covers are recognised by their z order among the root's children, so two transitions
        // overlapping in one frame would give 2.
        std::size_t covers = 0;
        for (engine::Node* child : root->getChildren())
            if (child->getZOrder() == MainScene::kCurtainZOrder || child->getZOrder() == MainScene::kWhiteLayerZOrder)
                ++covers;
        mostCovers = std::max(mostCovers, covers);
    }
    EXPECT_TRUE(heldUntilSecondDone);
    EXPECT_EQ(mostCovers, 1u);  // the second curtain came after the first had gone
    EXPECT_EQ(currentId(), SCENE_CREATE_ROLE);
    EXPECT_FALSE(manager->isDispatchHeld());
    // The first switch completes, with 32 entered, before 32 is left for 24. The queued request
    // neither replaces the running one nor gets lost.
    EXPECT_EQ(journal, (Journal{"exit 20", "destroy 20", "create 32", "enter 32", "exit 32", "destroy 32",
                                "create 24", "enter 24"}));
}

TEST_F(SceneSwitchTest, SwitchWithActionWithoutACurrentScreenDoesNothing) {
    // With no screen and no switch under way the request is dropped, while the same call during a
    // running switch is queued, as the test above shows.
    manager->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, SCENE_MAIN_TOWER);
    EXPECT_FALSE(manager->isDispatchHeld());
    frames(6);
    EXPECT_EQ(manager->getCurrentGameScene(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneSwitchTest, ScreenBaseBuildsItsHostLayersAndWithdrawsItsListenersWhenItGoes) {
    EventManager* bus = EventManager::shareEventManager();
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_LOGIN);
    GameScene* first = manager->getCurrentGameScene();
    ASSERT_NE(first->getTipLayer(), nullptr);
    EXPECT_EQ(first->getTipLayer()->getZOrder(), GameScene::kTipLayerZOrder);
    EXPECT_EQ(first->getPopupHostLayer()->getZOrder(), GameScene::kPopupHostZOrder);
    EXPECT_EQ(first->getChildByTag(GameScene::kPopupHostTag), static_cast<engine::Node*>(first->getPopupHostLayer()));

    // Only the screen built last hears an accepted challenge.
    manager->changeScene(SCENE_CHANGE_PUSH, SCENE_ONLINE_ANSWER);
    // Both screens are alive here, the login screen on the stack, yet there is one listener:
    // building the second screen displaced the first one's.
    EXPECT_EQ(bus->listenerCount("FIGHTER_ACCEPT_EVENT"), 1u);
    manager->changeScene(SCENE_CHANGE_POP, 0);
    drain();
    // The login screen is current again but does not get its listener back, so the count is 0
    // rather than 1.
    EXPECT_EQ(bus->listenerCount("FIGHTER_ACCEPT_EVENT"), 0u);
    auto* payload = new KPEventObj();
    bus->fireEventWithObj("FIGHTER_ACCEPT_EVENT", payload);  // reaches no destroyed screen
    payload->release();
}

// A layer beneath the screen's own delegate in priority, to see that the screen lets touches on.
class TouchProbe : public engine::Layer {
public:
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++began;
        return true;
    }
    int began = 0;
};

TEST_F(SceneSwitchTest, EveryTouchClicksWhileSoundIsOnAndIsNotSwallowed) {
    // Without the recording factory the manager builds its own login screen, whose touch handling
    // is what this test needs.
    manager->setSceneFactory(nullptr);
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_LOGIN);
    engine::RecordingAudioBackend* audio = engine::AudioPlayer::getInstance()->useSilentBackend();
    auto* probe = new TouchProbe();
    director->getTouchDispatcher()->addTargetedDelegate(probe, 5, true);
    GameInfo* info = GameInfo::shareGameInfo();
    auto tap = [&](int id) {
        const int ids[] = {id};
        const float xs[] = {100.f}, ys[] = {100.f};
        director->getTouchDispatcher()->handleTouchesBegin(1, ids, xs, ys);
        director->getTouchDispatcher()->handleTouchesEnd(1, ids, xs, ys);
    };
    // Counts over the whole call log by prefix, so the result is cumulative: it stays at 1 after
    // the second tap because that tap added nothing.
    auto clicks = [&] {
        int n = 0;
        for (const std::string& call : audio->calls())
            if (call.find("playEffect sound/sou_00001.wav") == 0)
                ++n;
        return n;
    };
    tap(1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(probe->began, 1);
    // Turning sound off silences the click only; the probe's count still rises from 1 to 2.
    info->soundOn = 0;
    tap(2);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(probe->began, 2);
    // GameInfo is a shared object, so the setting is put back before the test ends.
    info->soundOn = 1;
    director->getTouchDispatcher()->removeDelegate(probe);
    probe->release();
}

}  // namespace
