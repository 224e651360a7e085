#pragma once

#include "engine/scene/Node.h"
#include "engine/touch/TouchDelegate.h"

namespace engine {

// A full-screen node that can take touches. With touches enabled it registers itself with the director's
// touch dispatcher while it is running (priority and swallow flag as set), and withdraws on exit.
class Layer : public Node, public TouchDelegate {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Takes effect at once when registered.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    // Override to register differently; called on enter (and on enabling while running).
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    // Default: does not claim the touch.
    bool onTouchBegan(Touch* touch, Event* event) override;

private:
    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
};

}  // namespace engine
