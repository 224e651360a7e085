// Touch dispatch while the set of delegates changes under it: removals and destructions during
// a dispatch, batches with unknown fingers, and priorities changed on running delegates.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"

using namespace engine;

namespace {

// Notes "name:phase:id" for every call; claims every touch unless told otherwise.
class Probe : public TouchDelegate {
public:
    Probe(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    bool onTouchBegan(Touch* t, Event*) override {
        note("began", t);
        if (onBegan)
            onBegan();
        return claims;
    }
    void onTouchMoved(Touch* t, Event*) override { note("moved", t); }
    void onTouchEnded(Touch* t, Event*) override { note("ended", t); }
    void onTouchCancelled(Touch* t, Event*) override { note("cancelled", t); }

    std::function<void()> onBegan;
    bool claims = true;

private:
    void note(const char* phase, Touch* t) {
        journal_->push_back(name_ + ":" + phase + ":" + std::to_string(t->getID()));
    }
    std::vector<std::string>* journal_;
    std::string name_;
};

// A layer that notes the touches it is offered.
class ProbeLayer : public Layer {
public:
    ProbeLayer(std::vector<std::string>* journal, std::string name)
        : journal_(journal), name_(std::move(name)) {
        init();
        setTouchEnabled(true);
    }
    bool onTouchBegan(Touch*, Event*) override {
        journal_->push_back(name_);
        if (onBegan)
            onBegan();
        return claims;
    }
    std::function<void()> onBegan;
    bool claims = false;

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

using Journal = std::vector<std::string>;

class TouchDispatchChanges : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::resetEngine();
        dispatcher = new TouchDispatcher();
        dispatcher->setGLView(Director::getInstance()->getOpenGLView());
    }
    void TearDown() override { dispatcher->release(); }
    void touch(void (TouchDispatcher::*phase)(int, const int[], const float[], const float[]),
               const std::vector<int>& ids, TouchDispatcher* d = nullptr) {
        std::vector<float> xs(ids.size(), 10.f), ys(ids.size(), 10.f);
        ((d ? d : dispatcher)->*phase)(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }
    void tap(int id = 1, TouchDispatcher* d = nullptr) {
        touch(&TouchDispatcher::handleTouchesBegin, {id}, d);
        touch(&TouchDispatcher::handleTouchesEnd, {id}, d);
    }
    TouchDispatcher* dispatcher = nullptr;
    Journal journal;
};

}  // namespace

TEST_F(TouchDispatchChanges, ChangesDuringBeganSkipOnlyTheDelegateThatLeft) {
    struct Case {
        const char* what;
        // What the first delegate does to the second (or itself) while the touch begins.
        std::function<void(TouchDispatcher*, Probe* first, Probe*& second)> change;
        Journal expected;
        std::size_t left;
    } cases[] = {
        {"removes the second",
         [](TouchDispatcher* d, Probe*, Probe*& s) { d->removeDelegate(s); },
         {"first:began:1", "third:began:1", "first:ended:1", "third:ended:1"},
         2},
        {"destroys the second",
         [](TouchDispatcher*, Probe*, Probe*& s) {
             delete s;
             s = nullptr;
         },
         {"first:began:1", "third:began:1", "first:ended:1", "third:ended:1"},
         2},
        {"removes itself",
         [](TouchDispatcher* d, Probe* f, Probe*&) { d->removeDelegate(f); },
         {"first:began:1", "second:began:1", "third:began:1", "second:ended:1", "third:ended:1"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        Probe first(&journal, "first"), third(&journal, "third");
        Probe* second = new Probe(&journal, "second");
        dispatcher->addTargetedDelegate(&first, 0, false);
        dispatcher->addTargetedDelegate(second, 1, false);
        dispatcher->addTargetedDelegate(&third, 2, false);
        first.onBegan = [&] { c.change(dispatcher, &first, second); };
        tap();
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(dispatcher->delegateCount(), c.left);
        first.onBegan = nullptr;
        delete second;
        dispatcher->removeAllDelegates();
    }
}

// Changes made during a touch are queued and applied in the order they were made once it is over;
// isRegistered already answers as they will leave it.
TEST_F(TouchDispatchChanges, ChangesQueuedDuringATouchApplyInTheirOrder) {
    struct Case {
        const char* what;
        std::function<void(TouchDispatcher*, Probe* x, Probe* y)> change;
        bool keeper, x, y;  // registered afterwards
        bool xHearsThisTouch;
    } cases[] = {
        {"x removed and added again",
         [](TouchDispatcher* d, Probe* x, Probe*) {
             d->removeDelegate(x);
             d->addTargetedDelegate(x, 1, false);
         },
         true, true, false, false},
        {"y added and removed again",
         [](TouchDispatcher* d, Probe*, Probe* y) {
             d->addTargetedDelegate(y, 2, false);
             d->removeDelegate(y);
         },
         true, true, false, true},
        {"everything removed", [](TouchDispatcher* d, Probe*, Probe*) { d->removeAllDelegates(); }, false,
         false, false, false},
        {"y added, then everything removed",
         [](TouchDispatcher* d, Probe*, Probe* y) {
             d->addTargetedDelegate(y, 2, false);
             d->removeAllDelegates();
         },
         false, false, false, false},
        {"everything removed, then y added",
         [](TouchDispatcher* d, Probe*, Probe* y) {
             d->removeAllDelegates();
             d->addTargetedDelegate(y, 2, false);
         },
         false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        Probe keeper(&journal, "keeper"), x(&journal, "x"), y(&journal, "y");
        dispatcher->addTargetedDelegate(&keeper, 0, false);
        dispatcher->addTargetedDelegate(&x, 1, false);
        auto registered = [&] {
            return std::vector<bool>{dispatcher->isRegistered(&keeper), dispatcher->isRegistered(&x),
                                     dispatcher->isRegistered(&y)};
        };
        const std::vector<bool> expected{c.keeper, c.x, c.y};
        keeper.onBegan = [&] {
            c.change(dispatcher, &x, &y);
            EXPECT_EQ(registered(), expected) << "during the touch";
        };
        touch(&TouchDispatcher::handleTouchesBegin, {1});
        EXPECT_EQ(registered(), expected);
        EXPECT_EQ(dispatcher->delegateCount(), std::size_t(c.keeper + c.x + c.y));
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "x:began:1"), c.xHearsThisTouch ? 1 : 0);
        touch(&TouchDispatcher::handleTouchesEnd, {1});
        keeper.onBegan = nullptr;
        dispatcher->removeAllDelegates();
    }
}

// A swallow flag changed during a touch counts from the next touch, also after touches with moves,
// ends and cancels (each phase closes its own dispatch).
TEST_F(TouchDispatchChanges, ASwallowFlagChangedDuringATouchCountsFromTheNextOne) {
    Probe first(&journal, "first"), second(&journal, "second"), third(&journal, "third");
    dispatcher->addTargetedDelegate(&first, 0, false);
    dispatcher->addTargetedDelegate(&second, 1, false);
    dispatcher->addTargetedDelegate(&third, 2, false);
    touch(&TouchDispatcher::handleTouchesBegin, {1, 2});
    touch(&TouchDispatcher::handleTouchesMove, {1});
    touch(&TouchDispatcher::handleTouchesEnd, {1});
    touch(&TouchDispatcher::handleTouchesCancel, {2});

    journal.clear();
    first.onBegan = [&] { dispatcher->addTargetedDelegate(&second, 1, true); };
    touch(&TouchDispatcher::handleTouchesBegin, {3});
    EXPECT_EQ(journal, (Journal{"first:began:3", "second:began:3", "third:began:3"}));
    touch(&TouchDispatcher::handleTouchesEnd, {3});
    first.onBegan = nullptr;
    journal.clear();
    tap(4);
    EXPECT_EQ(journal, (Journal{"first:began:4", "second:began:4", "first:ended:4", "second:ended:4"}));

    // Outside a touch a change applies at once.
    Probe early(&journal, "early");
    dispatcher->addTargetedDelegate(&early, -1, false);
    EXPECT_EQ(dispatcher->delegateCount(), 4u);
    journal.clear();
    touch(&TouchDispatcher::handleTouchesBegin, {5});
    EXPECT_EQ(journal, (Journal{"early:began:5", "first:began:5", "second:began:5"}));
    touch(&TouchDispatcher::handleTouchesEnd, {5});
}

// Holds on to every touch it is offered, as a delegate that keeps a touch for later may.
class Keeper : public TouchDelegate {
public:
    ~Keeper() override {
        for (Touch* t : kept) t->release();
    }
    bool onTouchBegan(Touch* t, Event*) override {
        t->retain();
        kept.push_back(t);
        return true;
    }
    std::vector<Touch*> kept;
};

TEST_F(TouchDispatchChanges, TouchesAreHeldWhileTheFingerIsDownAndLetGoAfterwards) {
    auto* d = new TouchDispatcher();
    Keeper keeper;
    d->addTargetedDelegate(&keeper, 0, false);
    touch(&TouchDispatcher::handleTouchesBegin, {1, 2}, d);
    touch(&TouchDispatcher::handleTouchesEnd, {2}, d);
    // A begin for a finger still down replaces its touch.
    touch(&TouchDispatcher::handleTouchesBegin, {3}, d);
    touch(&TouchDispatcher::handleTouchesBegin, {3}, d);
    ASSERT_EQ(keeper.kept.size(), 4u);
    // Besides the keeper's own: one for each finger still down.
    EXPECT_EQ(keeper.kept[0]->getReferenceCount(), 2u);
    EXPECT_EQ(keeper.kept[1]->getReferenceCount(), 1u);
    EXPECT_EQ(keeper.kept[2]->getReferenceCount(), 1u);
    EXPECT_EQ(keeper.kept[3]->getReferenceCount(), 2u);
    // A dispatcher that goes away lets go of the fingers still down.
    d->release();
    EXPECT_EQ(keeper.kept[0]->getReferenceCount(), 1u);
    EXPECT_EQ(keeper.kept[3]->getReferenceCount(), 1u);
}

TEST_F(TouchDispatchChanges, DestroyedDelegateIsForgottenByEveryDispatcher) {
    auto* other = new TouchDispatcher();
    Probe stays(&journal, "stays");
    auto* goes = new Probe(&journal, "goes");
    for (TouchDispatcher* d : {dispatcher, other}) {
        d->addTargetedDelegate(&stays, 1, false);
        d->addTargetedDelegate(goes, 0, false);
        EXPECT_EQ(d->delegateCount(), 2u);
    }
    delete goes;
    for (TouchDispatcher* d : {dispatcher, other}) {
        EXPECT_EQ(d->delegateCount(), 1u);
        EXPECT_FALSE(d->isRegistered(goes));
        journal.clear();
        tap(1, d);
        EXPECT_EQ(journal, (Journal{"stays:began:1", "stays:ended:1"}));
    }
    // A dispatcher that went away first is left alone by a delegate destroyed later.
    auto* late = new Probe(&journal, "late");
    other->addTargetedDelegate(late, 0, false);
    other->release();
    delete late;
    EXPECT_EQ(dispatcher->delegateCount(), 1u);
}

TEST_F(TouchDispatchChanges, BatchesDeliverEveryKnownFingerAndSkipUnknownOnes) {
    Probe p(&journal, "p");
    dispatcher->addTargetedDelegate(&p, 0, false);
    touch(&TouchDispatcher::handleTouchesBegin, {1, 2, 3});
    touch(&TouchDispatcher::handleTouchesMove, {1, 99, 3});
    touch(&TouchDispatcher::handleTouchesEnd, {98, 1, 2});
    touch(&TouchDispatcher::handleTouchesCancel, {97, 3});
    EXPECT_EQ(journal, (Journal{"p:began:1", "p:began:2", "p:began:3", "p:moved:1", "p:moved:3", "p:ended:1",
                                "p:ended:2", "p:cancelled:3"}));

    // Only the first `count` entries are read; missing arrays are ignored.
    journal.clear();
    touch(&TouchDispatcher::handleTouchesBegin, {6, 7});
    const int ids[] = {6, 7};
    const float at[] = {10.f, 10.f};
    dispatcher->handleTouchesEnd(1, ids, at, at);
    using Phase = void (TouchDispatcher::*)(int, const int[], const float[], const float[]);
    // Called through a local: g++'s sanitizer misreads a member-pointer call on a member's pointee.
    TouchDispatcher* const d = dispatcher;
    for (Phase phase : {&TouchDispatcher::handleTouchesBegin, &TouchDispatcher::handleTouchesMove,
                        &TouchDispatcher::handleTouchesEnd, &TouchDispatcher::handleTouchesCancel}) {
        (d->*phase)(1, nullptr, at, at);
        (d->*phase)(1, ids + 1, nullptr, at);
        (d->*phase)(1, ids + 1, at, nullptr);
    }
    touch(&TouchDispatcher::handleTouchesCancel, {7});
    EXPECT_EQ(journal, (Journal{"p:began:6", "p:began:7", "p:ended:6", "p:cancelled:7"}));

    // A begin for a finger that is still down cancels its old touch first.
    journal.clear();
    touch(&TouchDispatcher::handleTouchesBegin, {4});
    touch(&TouchDispatcher::handleTouchesBegin, {4});
    touch(&TouchDispatcher::handleTouchesEnd, {4});
    EXPECT_EQ(journal, (Journal{"p:began:4", "p:cancelled:4", "p:began:4", "p:ended:4"}));

    // With dispatch off, fingers are still followed but nobody hears of them.
    journal.clear();
    dispatcher->setDispatchEvents(false);
    touch(&TouchDispatcher::handleTouchesBegin, {5});
    dispatcher->setDispatchEvents(true);
    touch(&TouchDispatcher::handleTouchesEnd, {5});
    EXPECT_TRUE(journal.empty());
}

TEST_F(TouchDispatchChanges, PriorityChangesTakeEffectAndKeepTheSwallowFlag) {
    Probe swallower(&journal, "swallower"), quiet(&journal, "quiet");
    dispatcher->addTargetedDelegate(&swallower, 0, true);
    dispatcher->addTargetedDelegate(&quiet, 5, false);
    dispatcher->setPriority(10, &swallower);  // now after quiet, and still swallowing
    tap();
    EXPECT_EQ(journal, (Journal{"quiet:began:1", "swallower:began:1", "quiet:ended:1", "swallower:ended:1"}));
    journal.clear();
    dispatcher->setPriority(-1, &swallower);
    tap();
    EXPECT_EQ(journal, (Journal{"swallower:began:1", "swallower:ended:1"}));

    // Adding it again changes the swallow flag.
    journal.clear();
    dispatcher->addTargetedDelegate(&swallower, -1, false);
    tap();
    EXPECT_EQ(journal, (Journal{"swallower:began:1", "quiet:began:1", "swallower:ended:1", "quiet:ended:1"}));

    // Not registered: no change registers it.
    Probe stranger(&journal, "stranger");
    dispatcher->setPriority(0, &stranger);
    EXPECT_FALSE(dispatcher->isRegistered(&stranger));

    // A delegate moved to a priority keeps its registration's place there: later ones first.
    dispatcher->removeAllDelegates();
    Probe a(&journal, "a"), b(&journal, "b"), c(&journal, "c");
    dispatcher->addTargetedDelegate(&a, 0, false);
    dispatcher->addTargetedDelegate(&b, 5, false);
    dispatcher->addTargetedDelegate(&c, 0, false);
    dispatcher->setPriority(0, &b);
    journal.clear();
    touch(&TouchDispatcher::handleTouchesBegin, {1});
    EXPECT_EQ(journal, (Journal{"c:began:1", "b:began:1", "a:began:1"}));
    touch(&TouchDispatcher::handleTouchesEnd, {1});
}

TEST_F(TouchDispatchChanges, RunningLayerTouchPriorityTakesEffectEvenWhenItJoinedDuringATouch) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    TouchDispatcher* shared = Director::getInstance()->getTouchDispatcher();
    auto* base = new ProbeLayer(&journal, "base");
    auto* popup = new ProbeLayer(&journal, "popup");
    base->setTouchPriority(-5);
    popup->claims = true;  // and swallows, as layers do unless told otherwise
    scene->addChild(base);
    // The base opens the popup on a touch and then lifts it above itself, as a screen would.
    base->onBegan = [&] {
        if (popup->getParent())
            return;
        scene->addChild(popup);
        popup->setTouchPriority(-10);
    };
    tap(1, shared);
    EXPECT_EQ(journal, (Journal{"base"}));
    journal.clear();
    tap(1, shared);
    EXPECT_EQ(journal, (Journal{"popup"}));

    journal.clear();
    popup->setTouchPriority(10);
    tap(1, shared);
    EXPECT_EQ(journal, (Journal{"base", "popup"}));
    base->removeFromParentAndCleanup(true);
    popup->removeFromParentAndCleanup(true);
    base->release();
    popup->release();
}
