#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/touch/Event.h"
#include "engine/touch/ScreenToDesign.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDelegate.h"

namespace engine {

// Targeted touch dispatch. Delegates are asked in priority order (lower number first; at equal priority
// the one registered later first). A swallowing delegate that claims a touch hides it from those after it.
// Delegates added or removed during a dispatch take effect once it is over; a removed delegate is not
// called again, even later in the same dispatch. Delegates that are engine objects are kept alive for
// the length of their call.
class TouchDispatcher : public Ref {
public:
    TouchDispatcher();
    ~TouchDispatcher() override;

    // Adding a delegate that is already registered updates its priority and swallow flag.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;
    std::size_t delegateCount() const;

    void setDispatchEvents(bool enabled) { dispatchEvents_ = enabled; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Host entry points: `count` touches with their ids and screen-pixel positions (top-left origin),
    // converted to design points through the view (the director sets its own on its dispatcher;
    // without a view, points pass unchanged). The view is not retained.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    // Cancels every touch that is down, where it last was (the app goes to the background: nothing
    // is to stay pressed).
    void cancelAllTouches();
    void setGLView(const ScreenToDesign* view) { view_ = view; }

    // Called from TouchDelegate's destructor.
    static void forgetDelegateEverywhere(TouchDelegate* delegate);

private:
    struct Handler;
    struct PendingOp;

    void began(Touch* touch);
    void moved(Touch* touch);
    void finished(Touch* touch, Event::Type type);
    // Moves, ends or cancels touches that began earlier; unknown ids are ignored.
    void continueTouches(int count, const int ids[], const float xs[], const float ys[], Event::Type type);
    Vec2 toDesign(float x, float y) const;
    void endDispatch();
    void applyAdd(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void applyRemove(TouchDelegate* delegate);
    void insertSorted(const std::shared_ptr<Handler>& handler);
    std::shared_ptr<Handler> findHandler(const TouchDelegate* delegate) const;
    // Whether the delegate is registered once the queued changes are applied, and with which
    // swallow flag.
    bool registration(const TouchDelegate* delegate, bool* swallows) const;

    std::vector<std::shared_ptr<Handler>> handlers_;
    std::vector<PendingOp> pending_;
    int dispatching_ = 0;
    bool dispatchEvents_ = true;
    unsigned long registrationCounter_ = 0;
    std::map<int, Touch*> activeTouches_;
    const ScreenToDesign* view_ = nullptr;
};

}  // namespace engine
