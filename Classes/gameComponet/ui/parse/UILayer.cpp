/*
 * Turns the touches a layer receives into calls of handlers bound to component names, and ties the
 * layer's place in UILayerManager and the touch dispatcher to its time in the running tree. The
 * start of a touch lets the bound components react and decides whether the layer claims it; its
 * end picks at most one released handler. Components are looked up by name on each touch, so a
 * name may be bound before its component exists. As handlers may rebind names or remove
 * components, dispatch walks retained snapshots of the tables and scroll views.
 */
#include "gameComponet/ui/parse/UILayer.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/ui/parse/EventInfo.h"
#include "gameComponet/ui/parse/UILayerManager.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"

namespace {

const float kListenerDelay = 0.1f;

// Keeps a component alive while a handler runs that may take it out of the tree.
class Hold {
public:
    // Null is accepted and both ends then do nothing, which lets fire() hold a component that was
    // not found.
    explicit Hold(engine::Ref* ref) : ref_(ref) {
        if (ref_)
            ref_->retain();
    }
    ~Hold() {
        if (ref_)
            ref_->release();
    }
    // A copy would release the object a second time for a single retain.
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    engine::Ref* ref_;
};

// A component outside any scroll view passes. One inside also needs the point to lie in the scroll
// view's area, so a child scrolled out of the window does not answer there; with no parent scroll
// view to ask, it fails.
bool liesInItsScrollView(KPComponent* component, const engine::Vec2& point) {
    KPScrollView* scroll = component->getParentScroll();
    return !component->isInScrollView() || (scroll && scroll->isInLayerArea(point));
}

// A press on a component whose press cannot be cancelled counts wherever the finger is lifted.
bool firesWhereverReleased(KPComponent* component) {
    // The first matching class decides: a button in another state returns false here without
    // trying the casts below.
    if (auto* button = dynamic_cast<KPButton*>(component))
        return button->getPressState() == 1 && !button->isCanCancelPressed();
    if (auto* image = dynamic_cast<KPImageView*>(component))
        return image->getPressState() == 1 && !image->isCanCancelPressed();
    if (auto* panel = dynamic_cast<KPPanel*>(component))
        return panel->getPressState() == 1 && !panel->isCanCancelPressed();
    return false;
}

}  // namespace

UILayer* UILayer::create(const std::string& name) {
    auto* layer = new UILayer();
    return engine::autoreleasedIfInitialised(layer, layer->init(name));
}

bool UILayer::init(const std::string& name) {
    if (!engine::Layer::init())
        return false;
    // Must be set before pushUILayer, which files the layer under this name and skips an empty
    // one.
    layerName = name;
    enabled = true;
    checkTouch = true;
    UILayerManager::shareUILayerManager()->pushUILayer(this);
    return true;
}

UILayer::~UILayer() {
    // The manager finds the list by layerName, which still exists here. After onExit the layer is
    // already off the list and this changes nothing.
    UILayerManager::shareUILayerManager()->removeUILayer(this);
    unregisterTouch();
    releaseAll(pressedHandlers);
    releaseAll(releasedHandlers);
    releaseAll(moveHandlers);
    for (KPScrollView* scroll : scrollViews) scroll->release();
}

// --- handler tables

void UILayer::bind(HandlerTable& table, const std::string& name, engine::Ref* target,
                   engine::SEL_CallFuncO selector) {
    // Checked before a record is made, so a name has at most one entry per table. The first
    // binding keeps its place in the order, which decides between overlapping components.
    if (findHandler(table, name))
        return;
    table.emplace_back(name, new EventInfo(target, selector));
}

EventInfo* UILayer::findHandler(const HandlerTable& table, const std::string& name) {
    for (const auto& entry : table)
        if (entry.first == name)
            return entry.second;
    return nullptr;
}

void UILayer::releaseAll(HandlerTable& table) {
    for (auto& entry : table) entry.second->release();
    table.clear();
}

// The caller must hand the copy to releaseAll, which drops these extra retains and empties only
// the copy. Until then a record outlives its removal from the member table.
UILayer::HandlerTable UILayer::snapshot(const HandlerTable& table) {
    HandlerTable copy = table;
    for (auto& entry : copy) entry.second->retain();
    return copy;
}

std::vector<KPScrollView*> UILayer::scrollViewSnapshot() const {
    std::vector<KPScrollView*> copy = scrollViews;
    for (KPScrollView* scroll : copy) scroll->retain();
    return copy;
}

void UILayer::registerReleasedEvent(const std::string& name, engine::Ref* target,
                                    engine::SEL_CallFuncO selector) {
    bind(releasedHandlers, name, target, selector);
}

void UILayer::registerPressedEvent(const std::string& name, engine::Ref* target,
                                   engine::SEL_CallFuncO selector) {
    bind(pressedHandlers, name, target, selector);
}

void UILayer::registerMoveEvent(const std::string& name, engine::Ref* target,
                                engine::SEL_CallFuncO selector) {
    bind(moveHandlers, name, target, selector);
}

void UILayer::removeReleasedRegister(const std::string& name) {
    for (auto it = releasedHandlers.begin(); it != releasedHandlers.end(); ++it) {
        if (it->first == name) {
            it->second->release();
            releasedHandlers.erase(it);
            // Leaves at once: the erase has invalidated the iterator, and bind allows no second
            // entry of the name.
            return;
        }
    }
}

void UILayer::clearAllRegister() {
    releaseAll(pressedHandlers);
    releaseAll(releasedHandlers);
    releaseAll(moveHandlers);
}

// The target is stored without a retain, so it has to stay alive while the layer can get touches.
// A null target or selector turns the call off.
void UILayer::registerTocuhNothing(engine::Ref* target, engine::SEL_CallFuncO selector) {
    nothingTarget = target;
    nothingSelector = selector;
}

void UILayer::addScrollView(KPScrollView* scroll) {
    if (!scroll)
        return;
    scroll->retain();
    scrollViews.push_back(scroll);
}

KPComponent* UILayer::getComponentByName(const std::string& name) const {
    return KPComponent::findComponentByName(this, name);
}

bool UILayer::hitTest(engine::Node* node, const engine::Vec2& worldPoint) const {
    return KPComponent::hitTestNode(node, worldPoint);
}

void UILayer::fire(const HandlerTable& table, const std::string& name) {
    EventInfo* info = findHandler(table, name);
    if (!info || !info->target)
        return;
    // The handler may close the window or clear the table, so layer, record and component are held
    // until the call has returned.
    Hold keepLayer(this);
    Hold keepInfo(info);
    KPComponent* component = getComponentByName(name);
    Hold keepComponent(component);
    info->call(component);
}

void UILayer::fireReleasedByName(const std::string& name) {
    fire(releasedHandlers, name);
}

void UILayer::firePressedByName(const std::string& name) {
    fire(pressedHandlers, name);
}

void UILayer::addChildForAdapter(KPComponent* component) {
    if (!component)
        return;
    // Takes off the layer's own offset, which the parent adds back when drawing: with the layer at
    // (20, 10), a component at (100, 50) is stored at (80, 40) and still appears at (100, 50) if
    // nothing is scaled.
    component->setPosition(component->getPosition() - getPosition());
    addChild(component);
}

// --- touch registration

void UILayer::addTocuhListener(int priority, bool swallow) {
    // Read only when registerTouch runs. If the layer is registered already, new values take
    // effect at its next registration, such as after leaving and re-entering the tree.
    touchPriority = priority;
    touchSwallow = swallow;
    listenerPending = true;
    // A timer retains its target: the tick is armed only while the layer is in the running tree, so a
    // layer that is never added can still go.
    if (isRunning())
        schedule(ENGINE_SCHEDULE(UILayer::registerTouchTick), kListenerDelay);
}

void UILayer::registerTouchTick(float) {
    // A schedule repeats until stopped; this makes it a single tick.
    unschedule(ENGINE_SCHEDULE(UILayer::registerTouchTick));
    listenerPending = false;
    registerTouch();
}

void UILayer::registerTouch() {
    if (touchRegistered)
        return;
    if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher()) {
        dispatcher->addTargetedDelegate(this, touchPriority, touchSwallow);
        // Set only when a dispatcher took the layer, so without one a later call tries again.
        touchRegistered = true;
    }
}

void UILayer::unregisterTouch() {
    if (!touchRegistered)
        return;
    touchRegistered = false;
    if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher())
        dispatcher->removeDelegate(this);
}

void UILayer::onEnter() {
    engine::Layer::onEnter();
    // A layer that has left the tree before registers at once on its return, without the delay,
    // which also settles a pending request. A first entry goes through the timer.
    if (reAddTouch) {
        reAddTouch = false;
        listenerPending = false;
        registerTouch();
    } else if (listenerPending) {
        schedule(ENGINE_SCHEDULE(UILayer::registerTouchTick), kListenerDelay);
    }
}

void UILayer::onExit() {
    reAddTouch = true;
    // Stops a tick that is still waiting, so the layer cannot register after it has left.
    unschedule(ENGINE_SCHEDULE(UILayer::registerTouchTick));
    engine::Layer::onExit();
    unregisterTouch();
    UILayerManager::shareUILayerManager()->removeUILayer(this);
}

// --- touch dispatch

bool UILayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A disabled layer ignores the touch entirely: the handler for unclaimed touches is not called
    // either.
    if (!enabled)
        return false;
    const engine::Vec2 point = touch->getLocation();
    bool claimed = false;
    bool hitOne = false;

    HandlerTable released = snapshot(releasedHandlers);
    for (auto& entry : released) {
        KPComponent* component = getComponentByName(entry.first);
        if (!component || !component->isVisible())
            continue;
        Hold keep(component);
        bool hit = false;
        // Only the first hit in binding order counts. If A and B overlap under the finger and A
        // was bound first, A is told hit = true and B hit = false.
        if (!hitOne && hitTest(component->getRendNode(), point)) {
            hitOne = true;
            hit = true;
            claimed = true;
        }
        // Misses are told too, and a component can claim the touch by its answer even then.
        if (component->onTouchPressed(point, hit))
            claimed = true;
    }
    releaseAll(released);

    std::vector<KPScrollView*> scrolls = scrollViewSnapshot();
    for (KPScrollView* scroll : scrolls)
        if (scroll->isVisible() && scroll->onTouchPressed(point, false))
            claimed = true;
    for (KPScrollView* scroll : scrolls) scroll->release();

    HandlerTable pressed = snapshot(pressedHandlers);
    for (auto& entry : pressed) {
        KPComponent* component = getComponentByName(entry.first);
        if (!component)
            continue;
        if (hitTest(component->getRendNode(), point) && liesInItsScrollView(component, point)) {
            Hold keep(component);
            entry.second->call(component);
            // At most one pressed handler runs per touch, that of the first match in binding
            // order.
            break;
        }
    }
    releaseAll(pressed);

    // Claiming here also keeps the handler below from being called.
    if (!checkTouch)
        claimed = true;
    if (!claimed && nothingTarget && nothingSelector)
        (nothingTarget->*nothingSelector)(nullptr);
    return claimed;
}

void UILayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    std::vector<KPScrollView*> scrolls = scrollViewSnapshot();
    for (KPScrollView* scroll : scrolls)
        if (scroll->isVisible())
            scroll->onTouchMove(point);
    for (KPScrollView* scroll : scrolls) scroll->release();
}

void UILayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    bool handled = false;
    HandlerTable released = snapshot(releasedHandlers);
    for (auto& entry : released) {
        KPComponent* component = getComponentByName(entry.first);
        if (!component || !component->isVisible())
            continue;
        Hold keep(component);
        if (!handled) {
            if (hitTest(component->getRendNode(), point)) {
                // Under the finger but outside the scroll view's area, nothing fires and the
                // branch for uncancellable presses is not tried; the search goes on with the next
                // component.
                if (liesInItsScrollView(component, point)) {
                    entry.second->call(component);
                    handled = true;
                }
            } else if (firesWhereverReleased(component)) {
                entry.second->call(component);
                handled = true;
            }
        }
        // Comes after the checks above, since firesWhereverReleased reads the component's press
        // state. It also runs for components that follow the one whose handler was called.
        component->onTouchReleased(point);
    }
    releaseAll(released);

    std::vector<KPScrollView*> scrolls = scrollViewSnapshot();
    // Hidden ones are told as well, unlike on press and move, so a scroll view hidden during the
    // touch still hears of its end.
    for (KPScrollView* scroll : scrolls) scroll->onTouchReleased(point);
    for (KPScrollView* scroll : scrolls) scroll->release();
}

// Calls no bound handler. Hidden components are reached too, so one hidden while pressed is also
// told.
void UILayer::onTouchCancelled(engine::Touch*, engine::Event*) {
    HandlerTable released = snapshot(releasedHandlers);
    for (auto& entry : released) {
        KPComponent* component = getComponentByName(entry.first);
        if (!component)
            continue;
        Hold keep(component);
        component->onTouchCancelled();
    }
    releaseAll(released);
    std::vector<KPScrollView*> scrolls = scrollViewSnapshot();
    for (KPScrollView* scroll : scrolls) scroll->onTouchCancelled();
    for (KPScrollView* scroll : scrolls) scroll->release();
}
