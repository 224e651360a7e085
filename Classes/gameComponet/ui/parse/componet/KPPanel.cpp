/*
 * Containers for other components, in two kinds. A plain panel can clip what it draws and records
 * touches in pressState, while a button panel hands touches and enabling on to its direct child
 * components. Both are set up by initWithOptions() and cloned through copyPanelTo(), which clones
 * the child components in turn, so a whole tree of nested panels is copied.
 */
#include "gameComponet/ui/parse/componet/KPPanel.h"

#include "engine/render/Renderer.h"
#include "gameComponet/ui/parse/UIOptions.h"

namespace {

// Children that are components, kept alive while they are told (a handler may rebuild the panel).
template <typename Fn>
void forEachChildComponent(engine::Node* parent, Fn fn) {
    // Works on a copy of the list, so a handler may add or remove children without breaking the
    // loop. All are retained before the first call: a child removed midway is still told, and one
    // added midway is not.
    std::vector<engine::Node*> children = parent->getChildren();
    for (engine::Node* child : children) child->retain();
    for (engine::Node* child : children)
        if (auto* component = dynamic_cast<KPComponent*>(child))
            fn(component);
    for (engine::Node* child : children) child->release();
}

}  // namespace

KPPanel* KPPanel::create(const rapidjson::Value& options) {
    auto* panel = new KPPanel();
    if (!panel->initWithOptions(options))
        return engine::autoreleasedIfInitialised(panel, false);
    panel->canCancelPressed = true;
    return engine::autoreleasedIfInitialised(panel, true);
}

// With no options to read, the panel is enabled here directly.
KPPanel* KPPanel::create() {
    auto* panel = new KPPanel();
    const bool ok = panel->engine::Node::init();
    panel->canCancelPressed = true;
    panel->enabled = true;
    return engine::autoreleasedIfInitialised(panel, ok);
}

bool KPPanel::initWithOptions(const rapidjson::Value& options) {
    if (!engine::Node::init())
        return false;
    setPropsForWidgetFromJsonDictionary(options);
    setContentSize(engine::Size(UIOptions::number(options, "width"), UIOptions::number(options, "height")));
    clipEnabled = UIOptions::boolean(options, "clipAble");
    return true;
}

// The rectangle goes to the scissor as it is, so it must be in world coordinates. It replaces the
// panel's own area but does not switch clipping on; clipEnabled still decides that.
void KPPanel::setClipRect(const engine::Rect& rect) {
    clipRect = rect;
    hasClipRect = true;
}

engine::Rect KPPanel::getRect() const {
    return engine::Rect(getWorldPoint(), getContentSize());
}

void KPPanel::visit(engine::Renderer* renderer, const engine::AffineTransform& parentWorld) {
    // With nothing to draw or nothing to clip, the scissor stack is left alone. Past this point
    // each push is matched by a pop after the children are drawn, so the clip does not reach later
    // siblings.
    if (!clipEnabled || !renderer || !isVisible()) {
        KPComponent::visit(renderer, parentWorld);
        return;
    }
    // The panel's unscaled size from its world origin, as the drawing of this frame places it.
    const engine::AffineTransform world = nodeToParentTransform().concat(parentWorld);
    const engine::Rect area =
        hasClipRect ? clipRect : engine::Rect(world.apply(engine::Vec2::ZERO), getContentSize());
    renderer->pushScissor(area);
    KPComponent::visit(renderer, parentWorld);
    renderer->popScissor();
}

// The choice is passed down: if renderComponent is itself a panel with one of its own, the
// innermost answer is returned.
engine::Node* KPPanel::getRendNode() {
    return renderComponent ? renderComponent->getRendNode() : this;
}

// A hit is recorded, yet the result is false either way. Release and cancel both set state 2,
// whether or not a press was recorded before.
bool KPPanel::onTouchPressed(const engine::Vec2&, bool hit) {
    if (hit)
        pressState = 1;
    return false;
}

void KPPanel::onTouchReleased(const engine::Vec2&) {
    pressState = 2;
}

void KPPanel::onTouchCancelled() {
    pressState = 2;
}

// Starts at the position within the parent, whereas getRect() starts at the world point.
engine::Rect KPPanel::getComponentGameRect() {
    return engine::Rect(getPosition(), getContentSize());
}

// Children that are not components are left out, as is any whose clone() returns null; the others
// keep their z order. Without withClipping the clip rectangle is still copied, but clipEnabled is
// not set here.
void KPPanel::copyPanelTo(KPPanel* other, bool withClipping) const {
    copyTo(other);
    if (withClipping)
        other->clipEnabled = clipEnabled;
    other->hasClipRect = hasClipRect;
    other->clipRect = clipRect;
    other->setContentSize(getContentSize());
    for (engine::Node* child : getChildren()) {
        auto* component = dynamic_cast<KPComponent*>(child);
        if (!component)
            continue;
        if (KPComponent* copy = component->clone())
            other->addChild(copy, child->getZOrder());
    }
}

KPComponent* KPPanel::clone() {
    auto* copy = new KPPanel();
    if (!copy->engine::Node::init())
        return engine::autoreleasedIfInitialised(copy, false);
    copyPanelTo(copy, true);
    copy->canCancelPressed = canCancelPressed;
    return engine::autoreleasedIfInitialised(copy, true);
}

KPButtonPanel* KPButtonPanel::create(const rapidjson::Value& options) {
    auto* panel = new KPButtonPanel();
    return engine::autoreleasedIfInitialised(panel, panel->initWithOptions(options));
}

// Children get the panel's own hit result, so a press anywhere on the panel counts as a press on
// each of them. Their return values are ignored, and the panel's pressState is not touched.
bool KPButtonPanel::onTouchPressed(const engine::Vec2& point, bool hit) {
    forEachChildComponent(this, [&](KPComponent* child) { child->onTouchPressed(point, hit); });
    return false;
}

void KPButtonPanel::onTouchReleased(const engine::Vec2& point) {
    forEachChildComponent(this, [&](KPComponent* child) { child->onTouchReleased(point); });
}

void KPButtonPanel::onTouchCancelled() {
    forEachChildComponent(this, [](KPComponent* child) { child->onTouchCancelled(); });
}

// Reaches the child components only; the panel's own enabled flag is not changed here.
void KPButtonPanel::setEnable(bool enable) {
    forEachChildComponent(this, [&](KPComponent* child) { child->setEnable(enable); });
}

KPComponent* KPButtonPanel::clone() {
    // Creates the button kind rather than calling KPPanel::clone(), which would give a copy that
    // no longer forwards touches.
    auto* copy = new KPButtonPanel();
    if (!copy->engine::Node::init())
        return engine::autoreleasedIfInitialised(copy, false);
    copyPanelTo(copy, false);
    return engine::autoreleasedIfInitialised(copy, true);
}
