/*
 * Steps the engine's actions through a running scene in fixed time slices and compares the nodes'
 * positions, turns, colours and action counts with values worked out by hand. The fixture resets
 * the engine, makes a scene current and hands out child nodes; a test gives those nodes actions
 * and then drives Director::mainLoop through frames(). The early tests cover end states, easing
 * and call-back order, the later ones what happens when the set of running actions changes while a
 * frame is stepping it. Order matters in the later ones: nodes and actions are expected to be
 * stepped in the order they were added, so moving a runAction line changes what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "EngineTestSupport.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/CallFuncND.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class ActionsTest : public ::testing::Test {
protected:
    // The engine is reset before the scene is made, as the Director is shared by the whole process
    // and would carry state over from an earlier test.
    void SetUp() override {
        enginetest::resetEngine();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    // The node hangs on the running scene, which owns it; the caller gets a borrowed pointer and
    // must retain it to keep using it after removing it from its parent.
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    // Advances count * dt seconds. The result depends on both numbers and not just on their
    // product, since call-backs and newly started actions take effect at frame borders.
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(dt);
    }
    // Borrowed: the fixture takes no reference of its own, so use it between SetUp and TearDown.
    Scene* scene = nullptr;
};

// The game's own interval actions derive from ActionInterval and override update(t).
class RecordProgress : public ActionInterval {
public:
    // Follows the engine's create pattern: new gives one reference and autorelease hands it to the
    // pool, so the caller doesn't release the action. The vector is kept by address and must
    // outlive the action's run.
    static RecordProgress* create(float duration, std::vector<float>* out) {
        auto* action = new RecordProgress();
        action->initWithDuration(duration);
        action->out_ = out;
        action->autorelease();
        return action;
    }
    // t is the share of the duration that has passed, not seconds, so a 0.4 s action stepped by
    // 0.1 s records 0.25 first.
    void update(float t) override { out_->push_back(t); }

private:
    std::vector<float>* out_ = nullptr;
};

// Logs call-backs in the order they arrive. It derives from Ref so that the call-back actions can
// hold a reference to it, which the test checks by its count.
class Receiver : public Ref {
public:
    void plain() { calls.push_back("plain"); }
    void withNode(Node* node) { calls.push_back(node ? "node" : "null"); }
    // The data must be the address of a std::string that is still alive when the action fires; the
    // cast cannot check this.
    void withData(Node*, void* data) { calls.push_back(*static_cast<std::string*>(data)); }
    std::vector<std::string> calls;
};

}  // namespace

// Runs each table row on a fresh node in steps of 0.1 s. The step count is the duration divided by
// 0.1, with one step for the instant actions, so there is no spare frame in which a late finish
// could go unnoticed.
TEST_F(ActionsTest, EachActionReachesItsEndStateAfterFixedSteps) {
    struct Case {
        const char* name;
        std::function<void(Node*)> prepare;
        // A factory instead of a ready action: the autoreleased object comes into being when its
        // row runs, not while the table is built.
        std::function<Action*()> make;
        int steps;
        std::function<void(Node*)> check;
    };
    // Some ends differ from the arguments. RotateTo from 350 to 10 goes the short way, +20, and
    // stays at 370 without wrapping. ScaleBy multiplies, 2 * 1.5 = 3. OrbitCamera out turns to 90
    // degrees, where the width must be zero with practically no tolerance, so a cosine remainder
    // of about 4e-8 would fail. OrbitCamera in turns from 270 to 360 and must reach width 2
    // although scaleX starts at 0, so the full width cannot be taken from scaleX.
    const Case cases[] = {
        {"MoveTo", [](Node* n) { n->setPosition(10, 10); },
         [] { return MoveTo::create(1.f, Vec2(110, -40)); }, 10,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110, -40)); }},
        {"MoveBy", [](Node* n) { n->setPosition(10, 10); }, [] { return MoveBy::create(0.3f, Vec2(5, 6)); },
         3, [](Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(15, 16), 1e-4f)); }},
        {"ScaleTo", [](Node* n) { n->setScale(3); }, [] { return ScaleTo::create(0.5f, 0.5f, 2.f); }, 5,
         [](Node* n) {
             // The axes have different targets, so swapping them or using one factor for both
             // would show.
             EXPECT_FLOAT_EQ(n->getScaleX(), 0.5f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 2.f);
         }},
        {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(0.2f, 1.5f); }, 2,
         [](Node* n) { EXPECT_NEAR(n->getScaleX(), 3.f, 1e-5f); }},
        {"RotateTo short way", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(0.5f, 10); }, 5,
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 370.f, 1e-3f); }},
        {"RotateBy", [](Node* n) { n->setRotation(10); }, [] { return RotateBy::create(0.4f, -100); }, 4,
         [](Node* n) { EXPECT_NEAR(n->getRotation(), -90.f, 1e-3f); }},
        {"FadeIn", [](Node* n) { n->setOpacity(100); }, [] { return FadeIn::create(0.2f); }, 2,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [](Node*) {}, [] { return FadeOut::create(0.2f); }, 2,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeTo", [](Node* n) { n->setOpacity(200); }, [] { return FadeTo::create(0.2f, 50); }, 2,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 50); }},
        {"TintTo", [](Node*) {}, [] { return TintTo::create(0.3f, 10, 20, 30); }, 3,
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 20, 30)); }},
        {"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); }, 1,
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Hide", [](Node*) {}, [] { return Hide::create(); }, 1,
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Sequence", [](Node*) {},
         [] {
             // The lengths add up, 0.2 + 0.3 = 0.5 s, hence five steps. Both moves are relative,
             // so the second goes on from where the first ended.
             return Sequence::create({MoveBy::create(0.2f, Vec2(10, 0)), MoveBy::create(0.3f, Vec2(0, 10))});
         },
         5, [](Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(10, 10), 1e-4f)); }},
        {"Spawn", [](Node*) {},
         [] {
             // Lasts as long as its longest part, 0.4 s, hence four steps.
             return Spawn::create({MoveBy::create(0.2f, Vec2(10, 0)), RotateBy::create(0.4f, 40)});
         },
         4,
         [](Node* n) {
             // The move is over after two steps and must hold its end for the other two while the
             // turn goes on.
             EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(10, 0), 1e-4f));
             EXPECT_NEAR(n->getRotation(), 40.f, 1e-3f);
         }},
        {"Repeat", [](Node*) {}, [] { return Repeat::create(MoveBy::create(0.2f, Vec2(5, 0)), 3); }, 6,
         [](Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(15, 0), 1e-4f)); }},
        {"EaseIn", [](Node*) {}, [] { return EaseIn::create(MoveBy::create(0.4f, Vec2(100, 0)), 2.f); }, 4,
         [](Node* n) { EXPECT_NEAR(n->getPositionX(), 100.f, 1e-3f); }},
        {"EaseOut", [](Node*) {}, [] { return EaseOut::create(MoveBy::create(0.4f, Vec2(100, 0)), 2.f); }, 4,
         [](Node* n) { EXPECT_NEAR(n->getPositionX(), 100.f, 1e-3f); }},
        {"EaseInOut", [](Node*) {}, [] { return EaseInOut::create(MoveBy::create(0.4f, Vec2(100, 0)), 2.f); },
         4, [](Node* n) { EXPECT_NEAR(n->getPositionX(), 100.f, 1e-3f); }},
        {"OrbitCamera out", [](Node* n) { n->setScale(2); },
         [] { return OrbitCamera::create(0.2f, 1, 0, 0, 90, 0, 0); }, 2,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 0.f); }},
        {"OrbitCamera in", [](Node* n) { n->setScaleX(0), n->setScaleY(2); },
         [] { return OrbitCamera::create(0.2f, 1, 0, 270, 90, 0, 0); }, 2,
         [](Node* n) { EXPECT_NEAR(n->getScaleX(), 2.f, 1e-5f); }},
        {"DelayTime", [](Node* n) { n->setPosition(1, 2); }, [] { return DelayTime::create(0.3f); }, 3,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(1, 2)); }},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, as the rows share the same check lines.
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        c.prepare(node);
        node->runAction(c.make());
        frames(c.steps, 0.1f);
        c.check(node);
        // The action has to be dropped in the very frame that completes it, not in the one after.
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << "still running after its duration";
    }
}

// Samples a 100-unit move at half time. With rate 2, ease in gives 0.5 squared = 0.25, and ease
// out gives the square root of 0.5 = 0.7071.
TEST_F(ActionsTest, MidwayStatesFollowTheEaseCurves) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        float expectedHalfway;
    } cases[] = {
        {"linear", [](ActionInterval* a) { return a; }, 50.f},
        {"ease in", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, 25.f},
        {"ease out", [](ActionInterval* a) { return EaseOut::create(a, 2.f); }, 70.7107f},
        {"ease in-out", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); }, 50.f},
    };
    for (const auto& c : cases) {
        Node* node = addNode();
        node->runAction(c.wrap(MoveBy::create(1.f, Vec2(100, 0))));
        frames(5, 0.1f);
        EXPECT_NEAR(node->getPositionX(), c.expectedHalfway, 1e-2f) << c.name;
    }
    // At half time ease in-out agrees with the linear move, so the table alone could not tell them
    // apart. At 0.2 s the doubled time is 0.4 and the curve gives 0.5 * 0.4 * 0.4 = 0.08, so x is
    // 8 where a linear move would be at 20.
    Node* node = addNode();
    node->runAction(EaseInOut::create(MoveBy::create(1.f, Vec2(100, 0)), 2.f));
    frames(2, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 0.5f * 0.4f * 0.4f * 100.f, 1e-2f);
}

TEST_F(ActionsTest, OwnIntervalActionsSeeProgressFromZeroToOne) {
    std::vector<float> progress;
    addNode()->runAction(RecordProgress::create(0.4f, &progress));
    // Two frames more than the 0.4 s need, so that an update after the end would be recorded.
    frames(6, 0.1f);
    // Four updates: 0.25, 0.5, 0.75 and 1. There is no extra call with 0 at the start.
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_NEAR(progress[0], 0.25f, 1e-5f);
    EXPECT_NEAR(progress[1], 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(progress.back(), 1.f);

    // A length set again after creation is the one the progress follows, zero included.
    std::vector<float> longer, none;
    RecordProgress* stretched = RecordProgress::create(0.4f, &longer);
    // Set before the action runs.
    stretched->setDuration(0.8f);
    RecordProgress* instant = RecordProgress::create(0.4f, &none);
    instant->setDuration(0.f);
    addNode()->runAction(stretched);
    addNode()->runAction(instant);
    frames(2, 0.1f);
    ASSERT_EQ(longer.size(), 2u);
    // The second step is 0.2 s of 0.8 s, so 0.25; the length given at creation would have made it
    // 0.5.
    EXPECT_NEAR(longer[1], 0.25f, 1e-5f);
    // A zero length gives a single update with 1 in the first frame, so dividing by the duration
    // must be avoided.
    EXPECT_EQ(none, (std::vector<float>{1.f}));
}

// Covers the three call-back shapes, without arguments, with the node, and with node and data,
// inside one sequence.
TEST_F(ActionsTest, CallbacksRunInTheirTurnWithNodeAndData) {
    auto* receiver = new Receiver();
    // Handed over by address below, so it has to live until the last call-back has run.
    std::string data = "payload";
    Node* node = addNode();
    node->runAction(Sequence::create(
        {CallFunc::create(receiver, ENGINE_CALLFUNC(Receiver::plain)), DelayTime::create(0.2f),
         CallFuncN::create(receiver, ENGINE_CALLFUNC_N(Receiver::withNode)),
         CallFuncND::create(receiver, ENGINE_CALLFUNC_ND(Receiver::withData), &data)}));
    frames(1, 0.1f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"plain"}));
    frames(1, 0.1f);
    // The second frame completes the 0.2 s delay. Instant actions use up no time, so both
    // remaining call-backs run in that same frame, in sequence order.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"plain", "node", "payload"}));
    // The sequence is over by now; these frames show that no call-back fires twice.
    frames(2, 0.1f);
    EXPECT_EQ(receiver->calls.size(), 3u);
    // Autoreleased actions may still sit in the pool and hold the receiver, so the pool is emptied
    // before counting references.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(receiver->getReferenceCount(), 1u);  // the finished actions let go of it
    receiver->release();
}

TEST_F(ActionsTest, RepeatForeverCarriesTheOvershootIntoTheNextRun) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(MoveBy::create(0.25f, Vec2(4, 0))));
    frames(3, 0.1f);  // 0.3 s: one whole run (4) and 0.05 s of the next (0.8)
    // The last 0.05 s is a fifth of the next run, 4 / 5 = 0.8. Dropping the overshoot at each
    // restart would leave 4 here and make the loop fall behind.
    EXPECT_NEAR(node->getPositionX(), 4.8f, 1e-3f);
    frames(7, 0.1f);  // 1.0 s in all: four whole runs
    EXPECT_NEAR(node->getPositionX(), 16.f, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, PausingOneNodesActionsLeavesTheOthersRunning) {
    Node* paused = addNode();
    Node* running = addNode();
    paused->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    running->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    ActionManager* manager = Director::getInstance()->getActionManager();
    // Paused before its first frame, so the position below must be exactly zero.
    manager->pauseTarget(paused);
    frames(3, 0.1f);
    EXPECT_EQ(paused->getPositionX(), 0.f);
    EXPECT_NEAR(running->getPositionX(), 3.f, 1e-4f);
    manager->resumeTarget(paused);
    frames(1, 0.1f);
    // The 0.3 s spent paused is not made up: one step after resuming gives 1, not 4.
    EXPECT_NEAR(paused->getPositionX(), 1.f, 1e-4f);
}

TEST_F(ActionsTest, StoppingByTagAndStoppingAllInsideACallback) {
    Node* node = addNode();
    Action* tagged = MoveBy::create(1.f, Vec2(10, 0));
    tagged->setTag(5);
    node->runAction(tagged);
    node->runAction(RotateBy::create(1.f, 90));
    EXPECT_EQ(node->getActionByTag(5), tagged);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    // The turn has no tag 5 and must survive the stop.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // A call-back that stops every action of its node, its own sequence included.
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                          MoveBy::create(1.f, Vec2(0, 50))}));
    // The first frame ends the delay and runs the call-back, which stops the turn and the sequence
    // that is calling it. If the sequence went on, the other two frames would lift y by 10.
    frames(3, 0.1f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPositionY(), 0.f);
}

// A call-back reaching other nodes mid-frame: a later node it stops is not stepped, a node it removes
// goes with its actions, and what it starts runs from the next frame; the survivors go on untouched.
TEST_F(ActionsTest, ACallbackChangingOtherNodesMidFrame) {
    Node* caller = addNode();
    Node* stopped = addNode();
    Node* removed = addNode();
    Node* survivor = addNode();
    Node* started = addNode();
    // Keeps the node alive after the call-back takes it from its parent, so that it can still be
    // inspected.
    removed->retain();
    // The delay is shorter than a frame, so the call-back fires in the middle of the first one,
    // while the nodes added after the caller are still waiting for their step.
    caller->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] {
                                            stopped->stopAllActions();
                                            removed->removeFromParent();
                                            started->runAction(MoveBy::create(1.f, Vec2(0, 10)));
                                        })}));
    // After the caller: stepped after it in the frame.
    for (Node* n : {stopped, removed, survivor}) n->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    ActionManager* manager = Director::getInstance()->getActionManager();
    frames(1, 0.1f);
    EXPECT_EQ(stopped->getPositionX(), 0.f);
    EXPECT_EQ(removed->getPositionX(), 0.f);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(removed), 0u);
    EXPECT_EQ(removed->getReferenceCount(), 1u) << "the manager let go of the removed node";
    EXPECT_NEAR(survivor->getPositionX(), 1.f, 1e-4f);
    // Started during the frame, so it must not receive that frame's step; its first one comes with
    // the next frame.
    EXPECT_EQ(started->getPositionY(), 0.f);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(caller), 0u);
    frames(1, 0.1f);
    EXPECT_NEAR(started->getPositionY(), 1.f, 1e-4f);
    EXPECT_NEAR(survivor->getPositionX(), 2.f, 1e-4f);
    // Many nodes going at once (a screen closing) and new ones after them.
    std::vector<Node*> many;
    // Gives the manager a large batch of targets that all go before being stepped, to show that
    // clearing them neither loses the late node nor skips a step of the survivor.
    for (int i = 0; i < 300; ++i) {
        many.push_back(addNode());
        many.back()->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    }
    for (Node* n : many) n->removeFromParent();
    Node* late = addNode();
    late->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    frames(1, 0.1f);
    EXPECT_NEAR(late->getPositionX(), 1.f, 1e-4f);
    EXPECT_NEAR(survivor->getPositionX(), 3.f, 1e-4f);
    removed->release();
}

TEST_F(ActionsTest, AnimateShowsEachFrameInTurnAndRestoresTheOriginal) {
    // Textures need a back end; the null one keeps this free of GL.
    std::unique_ptr<Renderer> renderer = Renderer::createNull();
    // Four bytes for each of the 32 * 16 pixels. The null renderer has to exist before this call.
    Texture2D* texture = Texture2D::createWithImage(Image(32, 16, std::vector<uint8_t>(32 * 16 * 4, 255)));
    ASSERT_NE(texture, nullptr);
    // The starting rect is 1 x 1 while the animation's frames are 10 x 10, so the restored
    // original can be told from frame 0, which also begins at x = 0.
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 1, 1));
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    std::vector<SpriteFrame*> frameList;
    for (int i = 0; i < 3; ++i)
        frameList.push_back(SpriteFrame::createWithTexture(texture, Rect(i * 10.f, 0, 10, 10)));
    Animation* animation = Animation::createWithSpriteFrames(frameList, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    // Three frames of 0.1 s shown twice: 0.6 s.
    EXPECT_NEAR(animation->getDuration(), 0.6f, 1e-6f);
    sprite->runAction(Animate::create(animation));
    EXPECT_EQ(sprite->getTextureRect().origin.x, 0.f);  // the first frame shows at once

    // Five of the six steps. The sixth ends the animation and is checked apart, as it brings back
    // the original rect.
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        frames(1, 0.1f);
        seen.push_back(sprite->getTextureRect().origin.x);
    }
    // Loop one shows frames 1 and 2 after the first step, loop two starts again from frame 0.
    EXPECT_EQ(seen, (std::vector<float>{10, 20, 0, 10, 20}));
    frames(1, 0.1f);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 1, 1));
}

// An action is single-use while it runs: giving a running action to a second node is refused, so it
// is neither stepped twice a frame nor left behind on the first node (which would then be kept alive
// for ever). Once finished it may run again elsewhere.
TEST_F(ActionsTest, ARunningActionGivenToASecondNodeIsRefused) {
    Node* first = addNode();
    Node* second = addNode();
    auto* move = MoveBy::create(0.5f, Vec2(10, 0));
    // Keeps the action alive after its first run so that the same object can be given out again
    // below.
    move->retain();
    first->runAction(move);
    second->runAction(move);
    EXPECT_EQ(second->numberOfRunningActions(), 0u);
    // 2 s for a 0.5 s move, so a leftover on either node would have had ample time to show.
    frames(40, 0.05f);
    EXPECT_FLOAT_EQ(first->getPositionX(), 10.f);
    EXPECT_FLOAT_EQ(second->getPositionX(), 0.f);
    EXPECT_EQ(first->numberOfRunningActions(), 0u);

    // Now that the first run is over, the same object is accepted and moves the second node from
    // that node's own position.
    second->runAction(move);
    frames(40, 0.05f);
    EXPECT_FLOAT_EQ(second->getPositionX(), 10.f);
    EXPECT_EQ(second->numberOfRunningActions(), 0u);
    EXPECT_EQ(first->getReferenceCount(), 1u);  // only its parent holds it
    move->release();
}

// A call-back that makes the manager's own lists grow under the frame's loop: actions on many new nodes
// and many more on its own node. What comes runs from the next frame; the actions after the call-back,
// on its node and on later nodes, are stepped once this frame; removing its node afterwards lets go
// of everything.
TEST_F(ActionsTest, ACallbackGrowingTheManagersListsMidFrame) {
    Node* caller = addNode();
    Node* later = addNode();
    std::vector<Node*> made;
    caller->runAction(Sequence::create({DelayTime::create(0.05f), CallFuncN::create([&](Node* self) {
                                            // 200 new targets, enough to make a growing list move
                                            // its storage while the frame's loop is walking it.
                                            for (int i = 0; i < 200; ++i) {
                                                made.push_back(addNode());
                                                made.back()->runAction(MoveBy::create(1.f, Vec2(10, 0)));
                                            }
                                            // The same on the caller's own action list, which is
                                            // being stepped at this moment.
                                            for (int i = 0; i < 8; ++i)
                                                self->runAction(RotateBy::create(1.f, 90.f));
                                        })}));
    // Added after the sequence, so it is stepped after the call-back within the same frame and
    // must still get its 0.1 s.
    caller->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    later->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    frames(1, 0.1f);
    EXPECT_NEAR(caller->getPositionX(), 1.f, 1e-4f);
    EXPECT_EQ(caller->getRotation(), 0.f);
    EXPECT_NEAR(later->getPositionX(), 1.f, 1e-4f);
    ASSERT_EQ(made.size(), 200u);
    EXPECT_EQ(made.front()->getPositionX(), 0.f);
    EXPECT_EQ(made.back()->getPositionX(), 0.f);
    // The move and the eight turns; the sequence itself has finished and is gone.
    EXPECT_EQ(caller->numberOfRunningActions(), 9u);
    frames(1, 0.1f);
    EXPECT_NEAR(caller->getPositionX(), 2.f, 1e-4f);
    // One step of a turn is 90 * 0.1 = 9 degrees. The eight turns write the same angle instead of
    // adding up to 72.
    EXPECT_NEAR(caller->getRotation(), 9.f, 1e-3f);  // each of the eight turns from where all started
    EXPECT_NEAR(later->getPositionX(), 2.f, 1e-4f);
    EXPECT_NEAR(made.back()->getPositionX(), 1.f, 1e-4f);
    caller->retain();
    caller->removeFromParent();
    EXPECT_EQ(caller->numberOfRunningActions(), 0u);
    // Just the test's own retain is left, so the manager holds no reference for the nine actions
    // that were cut short.
    EXPECT_EQ(caller->getReferenceCount(), 1u);
    caller->release();
}

// Pausing its own node in a call-back: the node's actions after it wait; other nodes go on. A node's
// own action that stops the node's actions and then starts one: only the new one runs on.
TEST_F(ActionsTest, ACallbackPausingOrRestartingItsOwnNode) {
    Node* paused = addNode();
    Node* other = addNode();
    // Comes before the move so that the pause takes effect between two actions of the same node in
    // one frame.
    paused->runAction(CallFuncN::create([](Node* n) { n->pauseSchedulerAndActions(); }));
    paused->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    other->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    frames(1, 0.1f);
    EXPECT_EQ(paused->getPositionX(), 0.f);
    EXPECT_NEAR(other->getPositionX(), 1.f, 1e-4f);
    paused->resumeSchedulerAndActions();
    frames(1, 0.1f);
    EXPECT_NEAR(paused->getPositionX(), 1.f, 1e-4f);
    // The call-back is done and gone; the move remains.
    EXPECT_EQ(paused->numberOfRunningActions(), 1u);

    Node* restarted = addNode();
    // The node gets a move, the restarting call-back and another move, in that order. The first
    // has already been stepped when the call-back clears the list; the last must not be, or x
    // would reach 2.
    restarted->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    restarted->runAction(CallFuncN::create([](Node* n) {
        n->stopAllActions();
        n->runAction(MoveBy::create(1.f, Vec2(0, 10)));
    }));
    restarted->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    frames(1, 0.1f);
    EXPECT_NEAR(restarted->getPositionX(), 1.f, 1e-4f);  // only the first move, before the call-back
    EXPECT_EQ(restarted->numberOfRunningActions(), 1u);
    frames(1, 0.1f);
    // x stands still in the second frame, so neither sideways move lived on, and y shows the first
    // step of the move started by the call-back.
    EXPECT_NEAR(restarted->getPositionX(), 1.f, 1e-4f);
    EXPECT_NEAR(restarted->getPositionY(), 1.f, 1e-4f);
}
