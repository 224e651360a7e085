#pragma once

#include "engine/scene/Layer.h"

// Base of every modal window: while it is in the running tree it holds a touch delegate that
// claims every touch and swallows it, so nothing beneath the window reacts. A window with buttons
// holds a UI layer of a more urgent priority that does not swallow, so its buttons see the touch
// first.
class GameUILayer : public engine::Layer {
public:
    static constexpr int kDefaultModalPriority = -2;

    static GameUILayer* create();

    void onEnter() override;
    void onExit() override;
    // Claims every touch, wherever it lands.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    int getModalPriority() const { return modalPriority; }

protected:
    // A window that needs another number than the default passes its own.
    explicit GameUILayer(int priority = kDefaultModalPriority) : modalPriority(priority) {}
    ~GameUILayer() override = default;

private:
    const int modalPriority;
};
