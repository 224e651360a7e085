/*
 * Checks how scene-tree nodes behave when they are ordered, removed, replaced, stopped and
 * transformed. The lifecycle tests put a probe node in a scene, drive the director by hand in
 * steps of 0.1 s and then read what the probe noted: enter, exit and draw lines in a shared
 * journal, timer ticks, updates, and a flag set on its destruction. Each frame also drains the
 * autorelease pool, so a node used across frames needs another owner, such as a parent, the
 * scheduler or the test's own retain. The transform tests run no frames and compare with numbers
 * worked out by hand or with a freshly built node.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

using namespace engine;
using enginetest::ProbeNode;

namespace {

// Every test starts from a reset engine and leaves the director reset. The journal is a member
// because probes keep a pointer to it: it is still alive in TearDown, when a probe may write its
// last lines.
class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { enginetest::resetEngine(); }
    void TearDown() override { Director::getInstance()->reset(); }
    // Runs whole main-loop frames with a fixed time step, so results depend on no clock: frames(2)
    // is 0.2 s of engine time.
    void frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(dt);
    }
    std::vector<std::string> journal;
};

// Points that went through a rotation are compared with a tolerance, since float sine and cosine
// of 90 degrees are not exactly 1 and 0.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Gives the children's tags as text, in the order in which the parent keeps them.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (Node* child : parent->getChildren()) out.push_back(std::to_string(child->getTag()));
    return out;
}

}  // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrivalAndDrawnAroundTheParent) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 1, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 1, 3);
    parent->addChild(Node::create(), 0, 4);
    parent->addChild(Node::create(), -1, 5);
    // Z-order -1 holds 2 and 5, z-order 0 holds 4, z-order 1 holds 1 and 3; within one z-order the
    // child added earlier comes first.
    EXPECT_EQ(names(parent), (std::vector<std::string>{"2", "5", "4", "1", "3"}));
    // A child whose z-order changes goes after the others of its new z-order.
    parent->getChildByTag(1)->setZOrder(1);
    // Tag 4 goes from 0 to -1, behind 2 and 5, which is where it already stood. Tag 1 had z-order
    // 1 before, and setting the same value still moves it behind 3.
    parent->getChildByTag(4)->setZOrder(-1);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"2", "5", "4", "3", "1"}));

    auto* root = ProbeNode::create(&journal, "root");
    root->addChild(ProbeNode::create(&journal, "back"), -1);
    root->addChild(ProbeNode::create(&journal, "front"), 0);
    auto* hidden = ProbeNode::create(&journal, "hidden");
    hidden->setVisible(false);
    root->addChild(hidden, 2);
    // Visiting by hand, without a scene, keeps enter lines out of the journal. Children with a
    // negative z-order draw before their parent and those from zero up after it; an invisible node
    // is passed over.
    root->visit(nullptr, AffineTransform::IDENTITY);
    EXPECT_EQ(journal, (std::vector<std::string>{"back:draw", "root:draw", "front:draw"}));
}

TEST_F(NodeTest, RemovalWithAndWithoutCleanup) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto* child = ProbeNode::create(&journal, "c");
    scene->addChild(child, 0, 7);
    child->schedule(ENGINE_SCHEDULE(ProbeNode::tick));
    child->runAction(MoveBy::create(10.f, Vec2(100, 0)));
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(scene->getChildByTag(7), child);

    // Without clean-up the timers and actions survive and go on once it is added again.
    child->retain();
    scene->removeChild(child, false);
    EXPECT_FALSE(child->isRunning());
    // The parent link must be cleared on removal, or the second addChild below would be refused as
    // for a node that already has a parent.
    EXPECT_EQ(child->getParent(), nullptr);
    frames(2);
    EXPECT_TRUE(child->ticks.empty());
    scene->addChild(child);
    // One frame gives one tick: the two frames spent outside the scene are not made up for. The
    // move goes on at 100 units in 10 s, so 0.1 s is enough to leave zero.
    frames(1);
    EXPECT_EQ(child->ticks.size(), 1u);
    EXPECT_GT(child->getPositionX(), 0.f);

    // With clean-up they are gone.
    child->removeFromParentAndCleanup(true);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(
        Director::getInstance()->getScheduler()->isScheduled(ENGINE_SCHEDULE(ProbeNode::tick), child));
    // The one reference left is the test's own retain. Parent, pool, scheduler and actions have
    // all let go, so the release below destroys the child.
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
    EXPECT_EQ(journal.front(), "c:enter");
}

TEST_F(NodeTest, ReplacingAChildKeepsItsPlaceAndRemovesTheOldOneAsRemovalDoes) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(Node::create(), 0, 1);
    auto* old = ProbeNode::create(&journal, "old");
    scene->addChild(old, 0, 2);
    scene->addChild(Node::create(), 0, 3);
    old->runAction(MoveBy::create(10.f, Vec2(100, 0)));
    // Keeps the old node alive after the scene drops it, so that its state can still be read.
    old->retain();
    auto* fresh = ProbeNode::create(&journal, "new");
    fresh->setTag(4);
    ASSERT_TRUE(scene->replaceChild(old, fresh));
    // The new node takes the middle place. A plain addChild at z-order 0 would have put it last,
    // after 3.
    EXPECT_EQ(names(scene), (std::vector<std::string>{"1", "4", "3"}));
    EXPECT_EQ(fresh->getParent(), scene);
    EXPECT_EQ(fresh->getZOrder(), 0);
    EXPECT_TRUE(fresh->isRunning());
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(old->numberOfRunningActions(), 0u);
    frames(1);  // the pool lets go of its share
    EXPECT_EQ(old->getReferenceCount(), 1u);
    // The replacement came before the first frame, so the move never got a step.
    EXPECT_EQ(old->getPositionX(), 0.f);
    // The old node leaves before the new one enters. The single draw line comes from the one
    // frame, by which time the old node was no longer in the tree.
    EXPECT_EQ(journal, (std::vector<std::string>{"old:enter", "old:exit", "new:enter", "new:draw"}));
    // Refused: a stranger as the one replaced, a node that has a parent or is an ancestor.
    EXPECT_FALSE(scene->replaceChild(old, Node::create()));
    Node* other = scene->getChildByTag(3);
    EXPECT_FALSE(scene->replaceChild(fresh, other));
    EXPECT_FALSE(fresh->replaceChild(fresh, scene));
    // A refused replacement must leave the list as it was, with nothing taken out and nothing
    // added.
    EXPECT_EQ(names(scene), (std::vector<std::string>{"1", "4", "3"}));
    old->release();
}

TEST_F(NodeTest, ANodeMayRemoveItselfInItsOwnActionCallback) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // The flag lives in the test, so destruction can be seen without touching the freed node.
    bool gone = false;
    auto* node = ProbeNode::create(&journal, "n");
    node->destroyedFlag = &gone;
    scene->addChild(node);
    auto* removeSelf = CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); });
    auto* after = CallFunc::create([&] { journal.push_back("after"); });
    // The delay equals one frame's 0.1 s, so the removal already runs in the first frame, while
    // the sequence that called it is still being stepped.
    node->runAction(Sequence::create({DelayTime::create(0.1f), removeSelf, after}));
    frames(1);
    AutoreleasePool::getInstance()->clear();
    EXPECT_TRUE(gone);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The sequence stopped with its node: nothing after the removal ran.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after"), 0);
    // More frames after the node is gone: an action entry left behind would now reach freed
    // memory.
    frames(2);
}

TEST_F(NodeTest, ANodeMayRemoveItselfInItsOwnTimer) {
    struct SelfRemover : ProbeNode {
        // Passes no journal, because this test looks at the destruction flag alone.
        SelfRemover() : ProbeNode(nullptr, "") {}
        void once(float) { removeFromParentAndCleanup(true); }
    };
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    bool gone = false;
    auto* node = new SelfRemover();
    node->destroyedFlag = &gone;
    scene->addChild(node);
    // Gives up the reference from new. From here the scene and, once timers are set, the scheduler
    // own the node, so its removal can destroy it.
    node->release();
    // With no delay the timer fires in the next frame. Its callback removes the node and, through
    // clean-up, the tick timer as well, while the scheduler is still working on this very target.
    node->scheduleOnce(ENGINE_SCHEDULE(SelfRemover::once), 0.f);
    node->schedule(ENGINE_SCHEDULE(ProbeNode::tick));
    frames(1);
    EXPECT_TRUE(gone);
    // A second frame shows that the scheduler kept no entry for the destroyed node.
    frames(1);
}

TEST_F(NodeTest, TransformsCombineAnchorScaleRotationAndParents) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 100);
    // The anchor sits on the position.
    expectNear(node->convertToWorldSpace(Vec2(50, 25)), Vec2(200, 100));
    // The lower left corner lies half the size away from the position: 200 - 50 = 150 and 100 - 25
    // = 75.
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(150, 75));
    EXPECT_EQ(node->boundingBox(), Rect(150, 75, 100, 50));

    // Scale and clockwise rotation happen about the anchor.
    node->setScaleX(2);
    node->setRotation(90);
    expectNear(node->convertToWorldSpace(Vec2(100, 25)), Vec2(200, 0));   // right edge middle: 100 down
    expectNear(node->convertToWorldSpace(Vec2(50, 50)), Vec2(225, 100));  // top middle: 25 right
    // Scaled, the node is 200 by 50; turned by 90 degrees it covers 50 by 200 around (200, 100),
    // so its left edge is at 200 - 25 = 175.
    Rect box = node->boundingBox();
    EXPECT_NEAR(box.getMinX(), 175, 1e-3f);
    EXPECT_NEAR(box.size.width, 50, 1e-3f);
    EXPECT_NEAR(box.size.height, 200, 1e-3f);

    // Parents compose, and node space is the inverse of world space.
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    parent->setScale(0.5f);
    parent->addChild(node);
    Vec2 world = node->convertToWorldSpace(Vec2(100, 25));
    // Within the parent the point is (200, 0), as found above. The parent halves it to (100, 0)
    // and shifts it by (10, 20), which gives (110, 20).
    expectNear(world, Vec2(10 + 200 * 0.5f, 20 + 0));
    expectNear(node->convertToNodeSpace(world), Vec2(100, 25));
    // The AR form measures from the anchor, which is at (50, 25) in node space: (100, 25) less
    // that is (50, 0).
    expectNear(node->convertToNodeSpaceAR(world), Vec2(50, 0));

    // Ignoring the anchor for position puts the node's origin on the position.
    Node* origin = Node::create();
    origin->setContentSize(Size(10, 10));
    origin->setAnchorPoint(Vec2(0.5f, 0.5f));
    origin->ignoreAnchorPointForPosition(true);
    origin->setPosition(30, 40);
    // If the anchor counted, the origin would be at (25, 35), half the size away from the
    // position.
    expectNear(origin->convertToWorldSpace(Vec2::ZERO), Vec2(30, 40));
}

TEST_F(NodeTest, EnterStartsAndExitPausesTimersActionsAndUpdates) {
    auto* node = ProbeNode::create(&journal, "n");
    node->schedule(ENGINE_SCHEDULE(ProbeNode::tick), 0.f);
    node->scheduleUpdate();
    node->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    // The node has no parent, yet it outlives the pool's draining in these frames because the
    // scheduler holds the targets of its timers.
    frames(2);  // not running yet: nothing moves
    EXPECT_TRUE(node->ticks.empty());
    EXPECT_TRUE(node->updates.empty());
    EXPECT_EQ(node->getPositionX(), 0.f);

    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(node);
    frames(2);
    EXPECT_EQ(node->ticks.size(), 2u);
    EXPECT_EQ(node->updates.size(), 2u);
    // Two frames of 0.1 s in a move of 10 units per second give 2. The frames run before the node
    // entered add nothing.
    EXPECT_NEAR(node->getPositionX(), 2.f, 1e-4f);

    node->retain();
    node->removeFromParentAndCleanup(false);
    frames(2);
    EXPECT_EQ(node->ticks.size(), 2u);
    EXPECT_NEAR(node->getPositionX(), 2.f, 1e-4f);
    // Removal without clean-up left the timers and the action paused but registered. They must go
    // now, or they would keep holding the node after the release.
    node->cleanup();
    node->release();
}

// A cycle would make visits endless and let the nodes keep each other alive. The test reads the
// refusals from the tree itself.
TEST_F(NodeTest, ANodeCannotBeAddedTwiceOrUnderItself) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    c->addChild(a);  // a cycle: refused
    EXPECT_EQ(a->getParent(), nullptr);
    Node* other = Node::create();
    other->addChild(c);  // already has a parent: refused
    EXPECT_EQ(c->getParent(), b);
    a->addChild(a);
    // The one child is b; adding the node to itself changed nothing.
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

namespace {
// Keeps the world transform each draw was handed.
class WorldProbe : public Node {
public:
    // The new object's reference goes to the pool, so a caller that wants to keep the node past
    // the next drain must add or retain it.
    static WorldProbe* create() {
        auto* node = new WorldProbe();
        node->init();
        node->autorelease();
        return node;
    }
    // Leaves the renderer alone, which is why the tests can visit with a null one.
    void draw(Renderer*, const AffineTransform& world) override { seen = world; }
    AffineTransform seen;
};
}  // namespace

// A node's transform is kept between frames: every change of what it is made of shows at once, in the
// transform asked for and in what the next visit draws with, after the transform was already worked out.
TEST_F(NodeTest, AKeptTransformFollowsEveryChangeOfItsParts) {
    struct Change {
        const char* what;
        std::function<void(Node*)> apply;
    };
    const std::vector<Change> changes = {
        {"position", [](Node* n) { n->setPosition(40, -7); }},
        {"position x", [](Node* n) { n->setPositionX(3); }},
        {"scale", [](Node* n) { n->setScale(2.5f); }},
        {"scale x", [](Node* n) { n->setScaleX(-1); }},
        {"scale y", [](Node* n) { n->setScaleY(0.25f); }},
        {"rotation", [](Node* n) { n->setRotation(30); }},
        {"anchor", [](Node* n) { n->setAnchorPoint(Vec2(1, 0)); }},
        {"size", [](Node* n) { n->setContentSize(Size(64, 8)); }},
        {"anchor ignored", [](Node* n) { n->ignoreAnchorPointForPosition(true); }},
        {"back to a plain move", [](Node* n) {
             // Asks for the rotated transform in between, so that it is worked out and kept; going
             // back to zero must then drop the rotated values.
             n->setRotation(30);
             (void)n->nodeToParentTransform();
             n->setRotation(0);
         }},
    };
    // A parent turned by 90 degrees makes the world transform more than a sum of positions, so an
    // error in combining the two shows.
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setRotation(90);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        WorldProbe* node = WorldProbe::create();
        parent->addChild(node);
        node->setContentSize(Size(20, 10));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(10, 5);
        // The first visit makes the node work out its transform and keep it; without this there
        // would be nothing stale to find.
        node->visit(nullptr, parent->nodeToParentTransform());
        // With half the size (10, 5) taken from the position (10, 5), the node's origin starts at
        // (0, 0). Setting x to 3, for example, must move it to -7.
        const AffineTransform before = node->nodeToParentTransform();
        change.apply(node);
        // Worked out afresh from the parts, as a node never asked before would.
        WorldProbe* fresh = WorldProbe::create();
        fresh->setContentSize(node->getContentSize());
        fresh->setAnchorPoint(node->getAnchorPoint());
        fresh->setPosition(node->getPosition());
        fresh->setScaleX(node->getScaleX());
        fresh->setScaleY(node->getScaleY());
        fresh->setRotation(node->getRotation());
        fresh->ignoreAnchorPointForPosition(node->isIgnoreAnchorPointForPosition());
        const AffineTransform expected = fresh->nodeToParentTransform();
        // The last case ends in the state it began with, so there the transform must equal the
        // earlier one and the check for a difference is left out.
        if (std::string(change.what) != "back to a plain move")
            EXPECT_NE(before, expected) << "the change must show in the transform";
        EXPECT_EQ(node->nodeToParentTransform(), expected);
        node->visit(nullptr, parent->nodeToParentTransform());
        fresh->visit(nullptr, parent->nodeToParentTransform());
        // The node's own transform applies first and the parent's second; the order matters
        // because the parent rotates. The comparison allows the few last-bit differences that
        // another way of multiplying may give.
        const AffineTransform general = expected.concat(parent->nodeToParentTransform());
        for (const AffineTransform* world : {&node->seen, &fresh->seen}) {
            EXPECT_FLOAT_EQ(world->a, general.a);
            EXPECT_FLOAT_EQ(world->b, general.b);
            EXPECT_FLOAT_EQ(world->c, general.c);
            EXPECT_FLOAT_EQ(world->d, general.d);
            EXPECT_FLOAT_EQ(world->tx, general.tx);
            EXPECT_FLOAT_EQ(world->ty, general.ty);
        }
        parent->removeChild(node);
    }
}
