#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scheduler;
class Touch;

// A scene-graph node. Children are kept ordered by z-order, then by the order they were added (a child
// whose z-order changes goes after the others of its new z-order). Rotation is in degrees, clockwise.
// Position is where the anchor point sits in the parent; the anchor is relative to the content size.
class Node : public Ref {
public:
    // Tag of a node that has none.
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- children
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void reorderChild(Node* child, int zOrder);
    // Puts `replacement` (without a parent) where `child` is among the children, with child's z-order,
    // and removes child as removeChild does: the same order as removing child and adding replacement
    // would give when nothing else shares that z-order, without moving the others. False (nothing
    // done) when child is not a child here or replacement cannot be added.
    bool replaceChild(Node* child, Node* replacement, bool cleanup = true);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // --- properties
    virtual void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    virtual void setPosition(const Vec2& position);
    virtual void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setScale(float scale);
    // The X scale (the common answer when both are equal).
    float getScale() const { return scaleX_; }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Positions the node's origin rather than its anchor (rotation and scale stay about the anchor).
    void ignoreAnchorPointForPosition(bool ignore) {
        ignoreAnchorPointForPosition_ = ignore;
        transformDirty_ = true;
    }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the parents' when cascading is enabled on this node.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained until replaced or the node goes.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- space
    AffineTransform nodeToParentTransform() const { return localTransform(); }
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().invert(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().invert(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, with the anchor point as the node-space origin.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rect in the parent's space.
    virtual Rect boundingBox() const;

    // --- life cycle: entering starts the node's timers and actions, exiting pauses them.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- timers (paused while the node is not running)
    void schedule(SEL_SCHEDULE selector, float interval = 0.f);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    Scheduler* getScheduler() const { return scheduler_; }
    void setScheduler(Scheduler* scheduler);

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;
    ActionManager* getActionManager() const { return actionManager_; }
    void setActionManager(ActionManager* manager);

    // --- drawing. `world` maps node space to world space (design points); the renderer may be null.
    virtual void draw(Renderer* renderer, const AffineTransform& world);
    // Draws children with negative z-order, then the node, then the rest; skipped when invisible.
    virtual void visit(Renderer* renderer, const AffineTransform& parentWorld);

protected:
    // Kept from the last time it was asked for, until position, scale, rotation, anchor or size change
    // through their setters (subclasses set these members through them too).
    const AffineTransform& localTransform() const {
        if (transformDirty_)
            computeLocalTransform();
        return transform_;
    }
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    std::vector<Node*> retainedChildrenSnapshot() const;

    // What a frame's visit and the common actions touch comes first, to share the fewest cache lines.
    std::vector<Node*> children_;
    int zOrder_ = 0;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;

private:
    mutable bool transformDirty_ = true;
    // No rotation and unit scale: the parent's transform moved, which visits take as a shortcut.
    mutable bool transformIsTranslation_ = true;

protected:
    Vec2 position_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    Vec2 anchorPoint_;
    Size contentSize_;

private:
    mutable AffineTransform transform_;

protected:
    Node* parent_ = nullptr;
    unsigned long orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    bool running_ = false;
    Color3B color_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;

private:
    void computeLocalTransform() const;
    // Rotation, scale or a position that ignores the anchor: the rarer, longer form.
    __attribute__((noinline)) void computeGeneralTransform() const;
};

}  // namespace engine
