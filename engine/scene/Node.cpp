/*
 * Implements the scene tree: ownership of children, cached transforms, life-cycle hooks, and the
 * link to timers and actions. A parent holds one reference to each child and keeps the list sorted
 * by z-order, which visit relies on to draw some children behind the node and the rest in front.
 * Setters only mark the transform dirty; it is worked out when next asked for. Entering and
 * exiting pass down the tree and resume or pause the node's timers and actions. Hooks may change
 * the tree, so the passes that call them work on retained snapshots.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/Touch.h"

namespace engine {
namespace {

// The first value is 1, so 0 marks a node that was never inserted under a parent.
unsigned long nextOrderOfArrival() {
    static unsigned long counter = 0;
    return ++counter;
}

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.f;

}  // namespace

Node* Node::create() {
    Node* node = new Node();
    return autoreleasedIfInitialised(node, node->init());
}

// Scheduler and action manager come from the director and are retained until the destructor or a
// setter lets them go.
Node::Node() {
    Director* director = Director::getInstance();
    assignRetained(scheduler_, director->getScheduler());
    assignRetained(actionManager_, director->getActionManager());
}

Node::~Node() {
    // Timers and actions retain their target, so none is left for this node by now; children may still be
    // held elsewhere and must not point back here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_)
        userObject_->release();
    if (actionManager_)
        actionManager_->release();
    if (scheduler_)
        scheduler_->release();
}

bool Node::init() {
    return true;
}

// --- children

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : INVALID_TAG);
}

// The tag is read only from a non-null child; null is passed on and ignored by the three-argument
// form.
void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this)
        return;
    if (child->parent_) {
        logWarning("Node::addChild: child already has a parent");
        return;
    }
    // Walks from this node up to the root. A cycle would make every loop over parent_, such as the
    // one in nodeToWorldTransform, run forever.
    for (Node* p = this; p; p = p->parent_) {
        if (p == child) {
            logWarning("Node::addChild: a node cannot become its own descendant");
            return;
        }
    }
    // This is the parent's hold. It is given back in detachChild, replaceChild or the parent's
    // destructor.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // A child added to a running parent gets both enter hooks at once; otherwise they wait until
    // the parent enters.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // Finds the first child with a greater z-order, so equals keep their order of arrival. With
    // z-orders 0, 0, 5, a new 0 goes to index 2, before the 5.
    auto pos = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(pos, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    if (std::find(children_.begin(), children_.end(), child) == children_.end())
        return;
    detachChild(child, cleanup);
}

namespace {
// A child leaving its parent: its exit hooks while the parent runs, then its clean-up if asked.
void leaveTree(Node* child, bool running, bool cleanup) {
    if (running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
}
}  // namespace

void Node::detachChild(Node* child, bool cleanup) {
    // The child stays alive until it is fully detached, whatever its exit hooks do.
    child->retain();
    // The hooks run while the child is still linked, so they can still reach the parent and
    // siblings.
    leaveTree(child, running_, cleanup);
    // Searched only after the hooks, since they may have moved the child or removed it already. In
    // the latter case the parent's hold is gone and must not be released twice.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> snapshot = retainedChildrenSnapshot();
    for (Node* child : snapshot) {
        // An earlier child's hooks may have removed this one already; only its snapshot reference
        // is then left to drop.
        if (child->parent_ == this)
            detachChild(child, cleanup);
        child->release();
    }
}

// The parent's hold is dropped here, so the node may be deleted before this returns unless
// something else retains it.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    // Erased without a release: the parent's hold carries over to the new place, and no exit or
    // enter hooks run.
    children_.erase(it);
    insertChild(child, zOrder);
}

bool Node::replaceChild(Node* child, Node* replacement, bool cleanup) {
    if (!child || !replacement || replacement == child || replacement->parent_ || replacement == this)
        return false;
    for (Node* p = this; p; p = p->parent_)
        if (p == replacement)
            return false;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return false;
    child->retain();
    leaveTree(child, running_, cleanup);
    // The exit hooks may have changed the children.
    it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        child->release();
        addChild(replacement, child->zOrder_);
        return true;
    }
    replacement->retain();
    replacement->parent_ = this;
    // The replacement takes over the slot without a new search, so the list stays sorted only
    // because it gets the same z-order.
    replacement->zOrder_ = child->zOrder_;
    replacement->orderOfArrival_ = nextOrderOfArrival();
    *it = replacement;
    child->parent_ = nullptr;
    child->release();  // the parent's hold
    child->release();
    if (running_) {
        replacement->onEnter();
        replacement->onEnterTransitionDidFinish();
    }
    return true;
}

Node* Node::getChildByTag(int tag) const {
    // Untagged children all carry this value, so a search for it would return whichever came
    // first.
    if (tag == INVALID_TAG)
        return nullptr;
    for (Node* child : children_)
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

// The caller must release each entry once. The extra hold keeps a child valid even if a hook
// removes it during the loop.
std::vector<Node*> Node::retainedChildrenSnapshot() const {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    return snapshot;
}

// --- properties

void Node::setZOrder(int zOrder) {
    // With a parent the change has to go through it, because writing zOrder_ alone would leave its
    // list unsorted.
    if (parent_)
        parent_->reorderChild(this, zOrder);
    else
        zOrder_ = zOrder;
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    if (scaleX_ == scale && scaleY_ == scale)
        return;
    scaleX_ = scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScaleX(float scaleX) {
    if (scaleX_ == scaleX)
        return;
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
    if (scaleY_ == scaleY)
        return;
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    if (rotation_ == degrees)
        return;
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

uint8_t Node::getDisplayedOpacity() const {
    if (!cascadeOpacity_ || !parent_)
        return opacity_;
    // Integer arithmetic that rounds down: 128 under a parent showing 128 gives 16384 / 255 = 64.
    // The recursion ends at the first node that does not cascade or has no parent.
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

void Node::setUserObject(Ref* object) {
    assignRetained(userObject_, object);
}

// --- space

void Node::computeLocalTransform() const {
    transformDirty_ = false;
    if (rotation_ == 0.f && scaleX_ == 1.f && scaleY_ == 1.f) {
        // Holds for an ignored anchor as well: the general form then adds the anchor and subtracts
        // it again, leaving a plain move to position_.
        transformIsTranslation_ = true;
        if (!ignoreAnchorPointForPosition_) {
            // What the general form gives with no rotation and unit scale.
            transform_.a = 1.f;
            transform_.b = 0.f;
            // Minus zero, because the general form computes -s * scaleY_ with s = 0.
            transform_.c = -0.f;
            transform_.d = 1.f;
            transform_.tx = position_.x - anchorPoint_.x * contentSize_.width;
            transform_.ty = position_.y - anchorPoint_.y * contentSize_.height;
            return;
        }
    } else {
        transformIsTranslation_ = false;
    }
    computeGeneralTransform();
}

void Node::computeGeneralTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Shifts the pivot so that the unscaled origin lands on position_. With width 100, anchor 0.5,
    // x = 100 and scale 2, the pivot is at 150 and tx ends as 150 - 2 * 50 = 50.
    if (ignoreAnchorPointForPosition_) {
        x += anchor.x;
        y += anchor.y;
    }
    // Clockwise rotation in a y-up space.
    float radians = -rotation_ * kDegreesToRadians;
    // Without rotation these are exact, and a node that is only scaled skips the trigonometry.
    float c = 1.f, s = 0.f;
    if (rotation_ != 0.f) {
        c = std::cos(radians);
        s = std::sin(radians);
    }
    // At 90 degrees and unit scale c is about 0 and s is -1, so the point (1, 0) turns to (0, -1):
    // from right to down, which is clockwise.
    AffineTransform t(c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y);
    // Rotate and scale about the anchor: p -> position + R*S*(p - anchor).
    t.tx -= t.a * anchor.x + t.c * anchor.y;
    t.ty -= t.b * anchor.x + t.d * anchor.y;
    transform_ = t;
}

// Applies the node's own transform first, then each ancestor's up to the root; the order of concat
// matters. Only the local transforms are cached, so each call walks the whole chain.
AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

// --- life cycle

void Node::onEnter() {
    // Set before the children are entered: a child added by one of their hooks is not in the
    // snapshot, but addChild sees a running parent and enters it.
    running_ = true;
    resumeSchedulerAndActions();
    std::vector<Node*> snapshot = retainedChildrenSnapshot();
    for (Node* child : snapshot) {
        // A child that a sibling's hook removed is skipped, and so is one already entered, for
        // instance by being removed and added again.
        if (child->parent_ == this && !child->running_)
            child->onEnter();
        child->release();
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> snapshot = retainedChildrenSnapshot();
    for (Node* child : snapshot) {
        if (child->parent_ == this)
            child->onEnterTransitionDidFinish();
        child->release();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> snapshot = retainedChildrenSnapshot();
    for (Node* child : snapshot) {
        if (child->parent_ == this)
            child->onExitTransitionDidStart();
        child->release();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by one of their hooks is not entered
    // under a parent that is leaving.
    running_ = false;
    std::vector<Node*> snapshot = retainedChildrenSnapshot();
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_)
            child->onExit();
        child->release();
    }
}

void Node::cleanup() {
    // Timers and actions retain their target, so stopping them could drop the last reference while
    // this method is still using the node.
    retain();
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> snapshot = retainedChildrenSnapshot();
    for (Node* child : snapshot) {
        if (child->parent_ == this)
            child->cleanup();
        child->release();
    }
    release();
}

// --- timers

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, Scheduler::REPEAT_FOREVER, 0.f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    // Timers made before the node enters start paused; onEnter resumes them.
    if (scheduler_)
        scheduler_->schedule(selector, this, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // A repeat count of 0 means a single call, made once the delay has passed.
    schedule(selector, 0.f, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    if (scheduler_)
        scheduler_->unschedule(selector, this);
}

void Node::unscheduleAllSelectors() {
    if (scheduler_)
        scheduler_->unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    if (scheduler_)
        scheduler_->scheduleUpdate(this, priority, !running_);
}

void Node::unscheduleUpdate() {
    if (scheduler_)
        scheduler_->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::pauseSchedulerAndActions() {
    if (scheduler_)
        scheduler_->pauseTarget(this);
    if (actionManager_)
        actionManager_->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    if (scheduler_)
        scheduler_->resumeTarget(this);
    if (actionManager_)
        actionManager_->resumeTarget(this);
}

void Node::setScheduler(Scheduler* scheduler) {
    if (scheduler == scheduler_)
        return;
    // Must come before the swap, while scheduler_ still points to the one holding the timers. They
    // are dropped, not moved, so the caller has to schedule them again.
    unscheduleAllSelectors();
    assignRetained(scheduler_, scheduler);
}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action || !actionManager_)
        return nullptr;
    // An action given to a node that is not running is added paused and starts moving when onEnter
    // resumes it.
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    if (actionManager_)
        actionManager_->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that belongs to another node is left alone.
    if (actionManager_ && action && action->getOriginalTarget() == this)
        actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (actionManager_)
        actionManager_->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_ ? actionManager_->getActionByTag(tag, const_cast<Node*>(this)) : nullptr;
}

std::size_t Node::numberOfRunningActions() const {
    return actionManager_ ? actionManager_->numberOfRunningActionsInTarget(const_cast<Node*>(this)) : 0;
}

void Node::setActionManager(ActionManager* manager) {
    if (manager == actionManager_)
        return;
    // As with the scheduler, the old manager has to let go of this node's actions before it is
    // replaced; they do not carry over.
    stopAllActions();
    assignRetained(actionManager_, manager);
}

// --- drawing

void Node::draw(Renderer*, const AffineTransform&) {}

namespace {
// What a visit reads of a node spans its first two cache lines (more when the allocation is not
// line-aligned).
inline void prefetchNode(const Node* node) {
    const char* at = reinterpret_cast<const char*>(node);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
    // The last byte of the second 64 bytes. If the node starts 16 bytes into a line, this is byte
    // 143 from that line's start and so lies in a third line; for an aligned node it falls in the
    // second again.
    __builtin_prefetch(at + 127);
}
}  // namespace

void Node::visit(Renderer* renderer, const AffineTransform& parentWorld) {
    // Skips the whole subtree, since children are only reached from here.
    if (!visible_)
        return;
    const AffineTransform& local = localTransform();
    // A plain move (most nodes of a screen) keeps the parent's linear part: only the offset is worked out.
    AffineTransform world =
        transformIsTranslation_
            ? AffineTransform(parentWorld.a, parentWorld.b, parentWorld.c, parentWorld.d,
                              local.tx * parentWorld.a + local.ty * parentWorld.c + parentWorld.tx,
                              local.tx * parentWorld.b + local.ty * parentWorld.d + parentWorld.ty)
            : local.concat(parentWorld);
    // Most nodes of a screen are leaves: drawn with no loop to set up.
    if (children_.empty()) {
        draw(renderer, world);
        return;
    }
    std::size_t i = 0;
    // Index loops: a draw override that changes the children must not invalidate iteration. The child
    // after next is asked for ahead: siblings are separate objects, each else a wait on memory.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        // At i = 0 this asks for child 2, so the first two children are never fetched ahead. The
        // bound check keeps the index inside the list near its end.
        if (i + 2 < children_.size())
            prefetchNode(children_[i + 2]);
        children_[i]->visit(renderer, world);
    }
    draw(renderer, world);
    // Carries on from where the first loop stopped, which depends on the sorted list. With
    // z-orders -1, 0, 3 the first loop stops at i = 1, the node draws, then 0 and 3 follow on top.
    for (; i < children_.size(); ++i) {
        if (i + 2 < children_.size())
            prefetchNode(children_[i + 2]);
        children_[i]->visit(renderer, world);
    }
}

}  // namespace engine
