#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/KPEvent.h"
#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"
#include "gameComponet/ui/parse/UIFind.h"

class KPComponent;
class KPScrollView;

// What a UI description file becomes: a layer holding the component tree that turns touches into
// calls of the handlers a screen bound to component names. Every bound component hears of each touch
// (so buttons show their pressed look); the first bound one under the finger decides the handler.
// The scroll views of the layer see every touch of it.
class UILayer : public engine::Layer {
public:
    static UILayer* create(const std::string& name);
    ~UILayer() override;
    virtual bool init(const std::string& name);

    // The first binding of a name wins; later ones change nothing.
    void registerReleasedEvent(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector);
    void registerPressedEvent(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector);
    // Stored; touch moves reach only the scroll views.
    void registerMoveEvent(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector);
    void removeReleasedRegister(const std::string& name);
    void clearAllRegister();
    // Called (with no object) for a touch the layer does not claim.
    void registerTocuhNothing(engine::Ref* target, engine::SEL_CallFuncO selector);
    // False: the layer claims every touch that begins while it is enabled.
    void setCheckTouch(bool check) { checkTouch = check; }
    // False: the layer claims no touch.
    void setEnable(bool enable) { enabled = enable; }
    bool isEnable() const { return enabled; }

    void addScrollView(KPScrollView* scroll);
    const std::vector<KPScrollView*>& getScrollViews() const { return scrollViews; }
    KPComponent* getComponentByName(const std::string& name) const;
    // The component of that name and kind; a missing or wrongly typed one fails loudly (UIFind.h).
    template <class T>
    T* find(const std::string& name) const {
        return uifind::required<T>(this, name, layerName);
    }
    // The component of that name and kind, or null.
    template <class T>
    T* findOptional(const std::string& name) const {
        return uifind::optional<T>(this, name);
    }
    bool hitTest(engine::Node* node, const engine::Vec2& worldPoint) const;

    // As if the component of that name had been tapped: its bound handler is called with it (null
    // when the layer has no such component).
    void fireReleasedByName(const std::string& name);
    void firePressedByName(const std::string& name);

    // Registers the layer for touches 0.1 s later (while it is in the running tree).
    void addTocuhListener(int priority, bool swallow);
    bool isTouchRegistered() const { return touchRegistered; }
    // Adds a component without the layer's alignment shift.
    void addChildForAdapter(KPComponent* component);

    const std::string& getLayerName() const { return layerName; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Not in the handler tables: every bound component and scroll view drops its pressed state.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    // Name -> handler, in the order the names were first bound; the records are retained.
    using HandlerTable = std::vector<std::pair<std::string, EventInfo*>>;
    static void bind(HandlerTable& table, const std::string& name, engine::Ref* target,
                     engine::SEL_CallFuncO selector);
    static EventInfo* findHandler(const HandlerTable& table, const std::string& name);
    // A copy whose records stay alive while handlers rebind or close the window.
    static HandlerTable snapshot(const HandlerTable& table);
    static void releaseAll(HandlerTable& table);
    std::vector<KPScrollView*> scrollViewSnapshot() const;
    void fire(const HandlerTable& table, const std::string& name);
    void registerTouchTick(float dt);
    void registerTouch();
    void unregisterTouch();

    std::string layerName;
    HandlerTable pressedHandlers;
    HandlerTable releasedHandlers;
    HandlerTable moveHandlers;
    std::vector<KPScrollView*> scrollViews;  // retained
    bool checkTouch = true;
    int touchPriority = 0;
    bool touchSwallow = false;
    bool reAddTouch = false;
    engine::Ref* nothingTarget = nullptr;
    engine::SEL_CallFuncO nothingSelector = nullptr;
    bool enabled = true;
    bool touchRegistered = false;
    bool listenerPending = false;
};
