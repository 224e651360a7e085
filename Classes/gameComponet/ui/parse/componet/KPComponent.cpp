/*
 * Gives UI components their default behaviour: touch and event hooks that do nothing, plus shared
 * geometry, lookup, loading and copying. Hit tests and rectangles ask the virtual getRendNode for
 * the node to measure, so a kind changes them by overriding that one method. Three positions are
 * in play: the node's current one, lastPosition as last given to setPosition, and designPosition
 * as loaded from the description.
 */
#include "gameComponet/ui/parse/componet/KPComponent.h"

#include "gameComponet/ui/parse/UIOptions.h"

engine::Node* KPComponent::getRendNode() {
    return this;
}

bool KPComponent::onTouchPressed(const engine::Vec2&, bool) {
    return false;
}

void KPComponent::onTouchReleased(const engine::Vec2&) {}

void KPComponent::onTouchMove(const engine::Vec2&) {}

void KPComponent::onTouchCancelled() {}

// The box is centred on the component's position in its parent's space and uses the render node's
// unscaled content size: position (100, 50) and size 40 x 20 give (80, 40, 40, 20).
engine::Rect KPComponent::getComponentGameRect() {
    engine::Node* node = getRendNode();
    engine::Size size = node ? node->getContentSize() : engine::Size::ZERO;
    return engine::Rect(getPositionX() - size.width / 2, getPositionY() - size.height / 2, size.width,
                        size.height);
}

KPComponent* KPComponent::clone() {
    return nullptr;
}

void KPComponent::setEnable(bool enable) {
    enabled = enable;
}

// Only records the point; the node's own anchor is left alone, so a kind that wants it applied
// must override this.
void KPComponent::setAnchPoint(const engine::Vec2& point) {
    anchor = point;
}

engine::Size KPComponent::getSize() {
    return getContentSize();
}

void KPComponent::onEvent(engine::Ref*) {}

void KPComponent::setPosition(const engine::Vec2& position) {
    engine::Node::setPosition(position);
    lastPosition = position;
}

void KPComponent::setPositionNoSetOriginalPosition(const engine::Vec2& position) {
    // The qualified call matters: a plain setPosition would reach the override above and overwrite
    // lastPosition.
    engine::Node::setPosition(position);
}

void KPComponent::setParentScroll(KPScrollView* scroll) {
    parentScroll = scroll;
    inScrollView = true;
}

engine::Rect KPComponent::getCapInsets() const {
    return engine::Rect(capInsetsX, capInsetsY, capInsetsWidth, capInsetsHeight);
}

engine::Vec2 KPComponent::getWorldPoint() const {
    return convertToWorldSpace(engine::Vec2::ZERO);
}

engine::Vec2 KPComponent::getParentWoldPoint() const {
    return getWorldPoint() - getPosition();
}

engine::Rect KPComponent::getComponentRect() {
    engine::Node* node = getRendNode();
    engine::Size size = node ? node->getContentSize() : engine::Size::ZERO;
    engine::Vec2 world = getWorldPoint();
    return engine::Rect(world.x - size.width / 2, world.y - size.height / 2, size.width, size.height);
}

// One lookup yields one child, so the loop repeats until no direct child has the tag.
void KPComponent::removeAllChildByTag(int tag) {
    while (engine::Node* child = getChildByTag(tag)) removeChild(child, true);
}

bool KPComponent::hitTestNode(const engine::Node* node, const engine::Vec2& worldPoint) {
    if (!node)
        return false;
    const engine::Vec2 local = node->convertToNodeSpace(worldPoint);
    const engine::Rect box = node->boundingBox();
    // The open lower edge settles ties between boxes stacked without a gap: with height 50, a
    // point on the shared edge is y = 50 in the lower box, a hit, and y = 0 in the upper one, a
    // miss.
    return local.x >= 0 && local.x <= box.size.width && local.y > 0 && local.y <= box.size.height;
}

bool KPComponent::hitTest(const engine::Vec2& worldPoint) {
    return hitTestNode(getRendNode(), worldPoint);
}

// The root itself is not tested. A direct child wins over a deeper one of the same name, even one
// below an earlier sibling; after that each child's subtree is searched to its end before the
// next, so with duplicate names the order of children decides.
KPComponent* KPComponent::findComponentByName(const engine::Node* root, const std::string& name) {
    if (!root || root->getChildrenCount() == 0)
        return nullptr;
    for (engine::Node* child : root->getChildren()) {
        auto* component = dynamic_cast<KPComponent*>(child);
        if (component && component->componentName == name)
            return component;
    }
    for (engine::Node* child : root->getChildren()) {
        // Children that are no components hide what lies below them.
        if (dynamic_cast<KPComponent*>(child))
            if (KPComponent* found = findComponentByName(child, name))
                return found;
    }
    return nullptr;
}

KPComponent* KPComponent::getComponentByName(const std::string& name) {
    return findComponentByName(this, name);
}

// Tag, touchable, name, position and z-order are written on each call, with defaults for absent
// keys. The settings behind a has... check keep their present value when the key is absent or of
// another type.
void KPComponent::setPropsForWidgetFromJsonDictionary(const rapidjson::Value& options) {
    setTag(UIOptions::integer(options, "tag", 0));
    touchable = UIOptions::boolean(options, "touchAble", false);
    componentName = UIOptions::text(options, "name", "default");
    designPosition = engine::Vec2(UIOptions::number(options, "x"), UIOptions::number(options, "y"));
    setPosition(designPosition);
    if (UIOptions::hasNumber(options, "scaleX"))
        setScaleX(UIOptions::number(options, "scaleX"));
    if (UIOptions::hasNumber(options, "scaleY"))
        setScaleY(UIOptions::number(options, "scaleY"));
    if (UIOptions::hasNumber(options, "rotation"))
        setRotation(UIOptions::number(options, "rotation"));
    if (UIOptions::hasBoolean(options, "visible"))
        setVisible(UIOptions::boolean(options, "visible"));
    setZOrder(UIOptions::integer(options, "ZOrder", 0));
    if (UIOptions::hasBoolean(options, "scale9Enable"))
        scale9Enabled = UIOptions::boolean(options, "scale9Enable");
    if (UIOptions::hasInteger(options, "scale9Height"))
        scale9Height = UIOptions::integer(options, "scale9Height");
    if (UIOptions::hasInteger(options, "scale9Width"))
        scale9Width = UIOptions::integer(options, "scale9Width");
    if (UIOptions::hasNumber(options, "capInsetsX"))
        capInsetsX = UIOptions::number(options, "capInsetsX");
    if (UIOptions::hasNumber(options, "capInsetsY"))
        capInsetsY = UIOptions::number(options, "capInsetsY");
    if (UIOptions::hasNumber(options, "capInsetsWidth"))
        capInsetsWidth = UIOptions::number(options, "capInsetsWidth");
    if (UIOptions::hasNumber(options, "capInsetsHeight"))
        capInsetsHeight = UIOptions::number(options, "capInsetsHeight");
    if (UIOptions::hasNumber(options, "anchorPointX"))
        anchor.x = UIOptions::number(options, "anchorPointX");
    if (UIOptions::hasNumber(options, "anchorPointY"))
        anchor.y = UIOptions::number(options, "anchorPointY");
    // Loading clears the scroll mark, so setParentScroll has to be called after it.
    inScrollView = false;
    enabled = true;
}

void KPComponent::copyTo(KPComponent* other) const {
    if (!other)
        return;
    other->setTag(getTag());
    other->touchable = touchable;
    other->componentName = componentName;
    // The copy starts at the loaded position, not where the source has moved since: loaded at (10,
    // 20) and now at (10, 80), it is copied to (10, 20), which also becomes the copy's original
    // position.
    other->setPosition(designPosition);
    other->designPosition = designPosition;
    other->setScaleX(getScaleX());
    other->setScaleY(getScaleY());
    other->setRotation(getRotation());
    other->setVisible(isVisible());
    other->setZOrder(getZOrder());
    other->scale9Height = scale9Height;
    other->scale9Width = scale9Width;
    other->scale9Enabled = scale9Enabled;
    other->capInsetsX = capInsetsX;
    other->capInsetsY = capInsetsY;
    other->capInsetsWidth = capInsetsWidth;
    other->capInsetsHeight = capInsetsHeight;
    other->inScrollView = inScrollView;
    other->parentScroll = parentScroll;
    // Sets the field directly, so no setEnable override runs on the copy.
    other->enabled = enabled;
}
