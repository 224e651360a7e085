#pragma once

#include <memory>
#include <string>

#include "app/ScreenDeclaration.h"
#include "app/ZOrder.h"
#include "engine/scene/Layer.h"
#include "gameComponet/ui/parse/UIFind.h"

class ScreenParts;
class UILayer;

// Base of every modal window: while it is in the running tree it holds a touch delegate that
// claims every touch and swallows it, so nothing beneath the window reacts. A window with buttons
// holds a UI layer of a more urgent priority that does not swallow, so its buttons see the touch
// first. A window states what it is made of in its declaration(), which buildDeclared() builds and
// the base undoes when the window goes.
class GameUILayer : public engine::Layer {
public:
    static constexpr int kDefaultModalPriority = touchprio::kWindowModal;

    static GameUILayer* create();

    void onEnter() override;
    void onExit() override;
    // Claims every touch, wherever it lands.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    int getModalPriority() const { return modalPriority; }

    // The layout of the declared description file; null for a window that declares none.
    UILayer* getUILayer() const;
    // The declared layout's component of that name and kind; a missing or wrongly typed one fails
    // loudly (UIFind.h). The optional form answers null quietly.
    template <class T>
    T* find(const std::string& name) const {
        return uifind::required<T>(getUILayer(), name, layoutName());
    }
    template <class T>
    T* findOptional(const std::string& name) const {
        return uifind::optional<T>(getUILayer(), name);
    }

protected:
    // A window that needs another number than the default passes its own.
    explicit GameUILayer(int priority = kDefaultModalPriority);
    ~GameUILayer() override;

    // What the window is made of; null: nothing declared (the default).
    virtual const ScreenDeclaration* declaration() const { return nullptr; }
    // Builds the declaration onto the window, its sheets registered under the scene id; a window
    // calls it once, when its layer is initialised.
    void buildDeclared(int sceneId);

private:
    std::string layoutName() const;

    const int modalPriority;
    std::unique_ptr<ScreenParts> parts;
};
