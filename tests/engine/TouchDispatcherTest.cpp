/*
 * Feeds raw touch batches to a TouchDispatcher and checks which delegates hear of them, and in
 * what order. The delegates write "name:phase" entries into one journal owned by the fixture, so a
 * single vector comparison proves both who was called and the sequence across delegates. Hooks on
 * the delegates run inside a dispatch, which lets tests register, remove or destroy delegates
 * while the dispatcher is still at work. Most cases use a dispatcher and view built afresh for the
 * test; the layer case goes through the Director's shared dispatcher instead.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineTestSupport.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"

using namespace engine;

namespace {

// A delegate whose answer to a touch is fixed at construction. It borrows the journal, which must
// outlive it, and being a Ref it is freed by release(), not by delete.
class Recorder : public Ref, public TouchDelegate {
public:
    Recorder(std::vector<std::string>* journal, std::string name, bool claims)
        : journal_(journal), name_(std::move(name)), claims_(claims) {}
    bool onTouchBegan(Touch* touch, Event*) override {
        // Written before the hook runs, so the entry stands whatever the hook changes.
        journal_->push_back(name_ + ":began");
        lastLocation = touch->getLocation();
        if (onBegan)
            onBegan();
        return claims_;
    }
    void onTouchMoved(Touch*, Event*) override { journal_->push_back(name_ + ":moved"); }
    void onTouchEnded(Touch* touch, Event*) override {
        journal_->push_back(name_ + ":ended");
        lastLocation = touch->getLocation();
        // The hook comes last because it may release this recorder; no member may be read after
        // it.
        if (onEnded)
            onEnded();
    }
    void onTouchCancelled(Touch*, Event*) override { journal_->push_back(name_ + ":cancelled"); }

    std::function<void()> onBegan, onEnded;
    Vec2 lastLocation;

private:
    std::vector<std::string>* journal_;
    std::string name_;
    bool claims_;
};

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::resetEngine();
        dispatcher = new TouchDispatcher();
        view = new GLView();
        view->setFrameSize(960, 640);
        // Frame and design size are equal, so the scale is 1 and nothing is cropped.
        view->setDesignResolutionSize(960, 640, ResolutionPolicy::NO_BORDER);
        dispatcher->setGLView(view);
    }
    void TearDown() override {
        // A delegate destroyed while registered withdraws itself, so the recorders go while the
        // dispatcher still exists.
        for (Recorder* r : recorders) r->release();
        dispatcher->release();
        view->release();
    }
    // The reference from new stays in recorders until TearDown; a test must not release the
    // returned pointer itself. The order of calls matters, since it decides between equal
    // priorities.
    Recorder* add(const std::string& name, int priority, bool swallows, bool claims) {
        auto* r = new Recorder(&journal, name, claims);
        recorders.push_back(r);
        dispatcher->addTargetedDelegate(r, priority, swallows);
        return r;
    }
    // One finger pressed, moved and lifted at one point. The move is sent although the position is
    // unchanged, and claimers still log a "moved" for it.
    void tap(int id = 1, float x = 100, float y = 100) {
        dispatcher->handleTouchesBegin(1, &id, &x, &y);
        dispatcher->handleTouchesMove(1, &id, &x, &y);
        dispatcher->handleTouchesEnd(1, &id, &x, &y);
    }
    TouchDispatcher* dispatcher = nullptr;
    GLView* view = nullptr;
    std::vector<Recorder*> recorders;
    std::vector<std::string> journal;
};

}  // namespace

// Priorities are added as 5, 0, 0, -10 and heard as -10, 0, 0, 5, with the second 0 ahead of the
// first. Nobody swallows, so all four hear the press, but the two that return false drop out
// before the move.
TEST_F(TouchTest, LowerPriorityFirstThenLaterRegisteredAndOnlyClaimersGetMovesAndEnd) {
    add("p5", 5, false, true);
    add("p0-first", 0, false, false);
    add("p0-second", 0, false, true);
    add("pMinus", -10, false, false);
    tap();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"pMinus:began", "p0-second:began", "p0-first:began", "p5:began",
                                        "p0-second:moved", "p5:moved", "p0-second:ended", "p5:ended"}));
}

TEST_F(TouchTest, ASwallowingClaimHidesTheTouchFromLaterDelegates) {
    // Registered first and willing to claim, yet priority 10 puts it behind the swallower at 1, so
    // it must leave no entry at all.
    add("late", 10, true, true);
    add("swallower", 1, true, true);
    add("declines", 0, true, false);  // swallowing without a claim hides nothing
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"declines:began", "swallower:began", "swallower:moved",
                                                 "swallower:ended"}));
}

TEST_F(TouchTest, DelegatesRemovedDuringDispatchAreNotCalledAgainAndAddedOnesWaitForTheNextTouch) {
    Recorder* first = add("first", 0, false, true);
    Recorder* second = add("second", 1, false, true);
    Recorder* third = nullptr;
    // Runs while the press is still being handed round. The removed delegate, at priority 1, has
    // not been reached yet, so its removal must count at once. The added one, at -1, would claim
    // the touch if it were let in, and would then show up in the first tap's entries.
    first->onBegan = [&] {
        dispatcher->removeDelegate(second);
        third = new Recorder(&journal, "third", true);
        recorders.push_back(third);
        dispatcher->addTargetedDelegate(third, -1, false);
        // Registration is reported immediately, even though the new delegate hears nothing until
        // the next press.
        EXPECT_TRUE(dispatcher->isRegistered(third));
        EXPECT_FALSE(dispatcher->isRegistered(second));
    };
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"first:began", "first:moved", "first:ended"}));
    // Without this the second tap would run the hook again and register yet another "third".
    first->onBegan = nullptr;
    journal.clear();
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"third:began", "first:began", "third:moved", "first:moved",
                                                 "third:ended", "first:ended"}));
}

TEST_F(TouchTest, ADelegateMayRemoveAndReleaseItselfInItsOwnHandler) {
    bool gone = false;
    struct Flagged : Recorder {
        using Recorder::Recorder;
        ~Flagged() override { *flag = true; }
        bool* flag = nullptr;
    };
    // Kept out of recorders because the test drops this reference itself; TearDown would otherwise
    // release it a second time.
    auto* flagged = new Flagged(&journal, "flagged", true);
    flagged->flag = &gone;
    dispatcher->addTargetedDelegate(flagged, 0, false);
    // Comes later in the order, so its "ended" entry proves that dispatch carried on past the
    // delegate that had just removed itself.
    add("after", 1, false, true);
    flagged->onEnded = [&] {
        dispatcher->removeDelegate(flagged);
        flagged->release();  // its last outside reference
    };
    tap();
    EXPECT_TRUE(gone);
    EXPECT_EQ(journal.back(), "after:ended");
    // A delegate destroyed while registered withdraws by itself.
    auto* temporary = new Recorder(&journal, "temporary", true);
    dispatcher->addTargetedDelegate(temporary, 0, false);
    // If the dispatcher held a reference of its own, the object would survive this and its entries
    // would appear in the next tap.
    temporary->release();
    journal.clear();
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"after:began", "after:moved", "after:ended"}));
}

TEST_F(TouchTest, ScreenPixelsBecomeDesignPointsThroughTheView) {
    Recorder* r = add("r", 0, false, true);
    view->setFrameSize(1280, 720);
    view->setDesignResolutionSize(960, 640, ResolutionPolicy::NO_BORDER);
    // Scale 4/3; the design frame overflows 66.67 px at the top and the bottom.
    int id = 3;
    float x = 640, y = 360;
    dispatcher->handleTouchesBegin(1, &id, &x, &y);
    EXPECT_TRUE(r->lastLocation.fuzzyEquals(Vec2(480, 320), 1e-3f));
    x = 0, y = 0;
    dispatcher->handleTouchesEnd(1, &id, &x, &y);
    // Pixels count down from the top, points up from the bottom. The hidden 66.67 px are 66.67 /
    // (4/3) = 50 points, so the top edge of the screen lies at 640 - 50 = 590.
    EXPECT_TRUE(r->lastLocation.fuzzyEquals(Vec2(0, 590), 1e-3f));
    // Ends and moves of a touch nobody began are ignored.
    journal.clear();
    dispatcher->handleTouchesEnd(1, &id, &x, &y);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TouchTest, LayersRegisterWhileRunningAndWithdrawOnExit) {
    struct TapLayer : Layer {
        bool onTouchBegan(Touch*, Event*) override {
            ++began;
            // Takes the layer out of the scene, and so out of the dispatcher, in the middle of its
            // own callback.
            removeFromParentAndCleanup(true);  // closes itself on the first touch
            return true;
        }
        int began = 0;
    };
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // Made with new, so the test holds a reference that keeps the layer readable after it has
    // removed itself from the scene.
    auto* layer = new TapLayer();
    layer->init();
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-5);
    TouchDispatcher* shared = Director::getInstance()->getTouchDispatcher();
    // Enabling touch is not enough: the layer registers only once it is added to the running
    // scene.
    EXPECT_FALSE(shared->isRegistered(layer));
    scene->addChild(layer);
    EXPECT_TRUE(shared->isRegistered(layer));
    int id = 1;
    float x = 5, y = 5;
    shared->handleTouchesBegin(1, &id, &x, &y);
    EXPECT_EQ(layer->began, 1);
    EXPECT_FALSE(shared->isRegistered(layer));
    // The claiming layer has withdrawn, so this end has no one to reach; the dispatcher must
    // simply get through it.
    shared->handleTouchesEnd(1, &id, &x, &y);
    layer->release();
}

// Two fingers claimed by one delegate give two cancellations, one per finger, while the delegate
// that declined both gets none.
TEST_F(TouchTest, CancellingAllTouchesEndsEachClaimOnceAndForgetsTheFingers) {
    add("claims", 0, false, true);
    add("declines", 1, false, false);
    int ids[2] = {1, 2};
    float xs[2] = {10, 20}, ys[2] = {10, 20};
    dispatcher->handleTouchesBegin(2, ids, xs, ys);
    journal.clear();
    dispatcher->cancelAllTouches();
    EXPECT_EQ(journal, (std::vector<std::string>{"claims:cancelled", "claims:cancelled"}));
    // The host's later release of the same fingers finds nothing to end.
    journal.clear();
    dispatcher->handleTouchesEnd(2, ids, xs, ys);
    EXPECT_TRUE(journal.empty());
}
