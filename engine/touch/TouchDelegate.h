#pragma once

namespace engine {

class Event;
class Touch;

// Receives one touch at a time. Returning true from onTouchBegan claims the touch: the delegate then gets
// its moves and its end or cancel. A delegate withdraws from the dispatcher when it is destroyed.
class TouchDelegate {
public:
    virtual ~TouchDelegate();

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
};

}  // namespace engine
