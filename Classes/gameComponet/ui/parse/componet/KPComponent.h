#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"

class KPScrollView;

// Base of every UI component: a scene-graph node with a name (the key of lookups and handler
// bindings), the common settings of a description node, two lists free for the screens' own data,
// and the operations through which a UI layer's touch dispatch talks to every kind alike.
class KPComponent : public engine::Node {
public:
    // --- what the kinds override
    // The node that stands for the component in hit tests.
    virtual engine::Node* getRendNode();
    // Points are in world space. `hit`: the layer decided this component is the one touched.
    virtual bool onTouchPressed(const engine::Vec2& point, bool hit);
    virtual void onTouchReleased(const engine::Vec2& point);
    virtual void onTouchMove(const engine::Vec2& point);
    virtual engine::Rect getComponentGameRect();
    // A new component with the same settings, or null for a kind that cannot be copied.
    virtual KPComponent* clone();
    virtual void setEnable(bool enable);
    virtual void setAnchPoint(const engine::Vec2& anchor);
    virtual engine::Size getSize();
    // A UI event this component registered for.
    virtual void onEvent(engine::Ref* payload);
    // The touch the layer claimed was cancelled (the app left the foreground): drop a pressed look
    // without acting on it.
    virtual void onTouchCancelled();

    // Also remembered as the original position.
    using engine::Node::setPosition;
    void setPosition(const engine::Vec2& position) override;
    // Moves without touching the original position (temporary moves undone by getOriginalPosition).
    void setPositionNoSetOriginalPosition(const engine::Vec2& position);
    engine::Vec2 getOriginalPosition() const { return lastPosition; }
    const engine::Vec2& getDesignPosition() const { return designPosition; }

    void setName(const std::string& name) { componentName = name; }
    std::string getComponentName() const { return componentName; }
    void setBeTouchAble(bool touchAble) { touchable = touchAble; }
    bool isBeTouchAble() const { return touchable; }
    bool isEnabled() const { return enabled; }
    const engine::Vec2& getAnchPoint() const { return anchor; }

    // Marks the component as lying inside the scroll view (not owned): touches count only inside it.
    void setParentScroll(KPScrollView* scroll);
    KPScrollView* getParentScroll() const { return parentScroll; }
    bool isInScrollView() const { return inScrollView; }

    bool isScale9Enabled() const { return scale9Enabled; }
    int getScale9Width() const { return scale9Width; }
    int getScale9Height() const { return scale9Height; }
    // x, y, width, height.
    engine::Rect getCapInsets() const;

    // World position of the local origin.
    engine::Vec2 getWorldPoint() const;
    engine::Vec2 getParentWoldPoint() const;
    engine::Rect getComponentRect();
    void removeAllChildByTag(int tag);

    // The hit rule on the render node: the world point in the node's space lies in
    // 0 <= x <= W, 0 < y <= H, W x H being the node's bounding box (its scale included).
    bool hitTest(const engine::Vec2& worldPoint);
    static bool hitTestNode(const engine::Node* node, const engine::Vec2& worldPoint);

    // The first component of that name below this one (children first, then their subtrees).
    KPComponent* getComponentByName(const std::string& name);
    static KPComponent* findComponentByName(const engine::Node* root, const std::string& name);

    // The common keys of a description node's options.
    void setPropsForWidgetFromJsonDictionary(const rapidjson::Value& options);
    // The base settings, for the kinds' clones (not the anchor, the user lists or children).
    void copyTo(KPComponent* other) const;

    // Free for screens (a row's record id from where it is built to its button's handler); the
    // toolkit never reads or copies them.
    std::vector<int> userInts;
    std::vector<std::string> userTexts;

protected:
    KPComponent() = default;

    bool touchable = false;
    std::string componentName;
    engine::Vec2 lastPosition;
    int scale9Height = 0;
    int scale9Width = 0;
    bool scale9Enabled = false;
    float capInsetsX = 0.f, capInsetsY = 0.f, capInsetsWidth = 0.f, capInsetsHeight = 0.f;
    bool inScrollView = false;
    engine::Vec2 designPosition;
    KPScrollView* parentScroll = nullptr;
    bool enabled = false;
    engine::Vec2 anchor;
};
