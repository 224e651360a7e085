/*
 * Turns batches of finger positions from the host into Touch objects and delivers them to
 * delegates. activeTouches_ owns one reference to each touch from its begin to its end or cancel.
 * began() offers a touch down the priority order and notes in each handler which ids it claimed;
 * moved() and finished() then go only to the claimers. While dispatching_ is above zero, additions
 * and removals wait in pending_, and the outermost endDispatch() applies them in call order, but a
 * handler's removed flag stops calls to it at once.
 */
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <set>

namespace engine {

struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    int priority = 0;
    bool swallows = false;
    // A higher number means a later registration, which goes first among equal priorities.
    // Changing the priority keeps the number.
    unsigned long registration = 0;
    // Set when it leaves during a dispatch: it is not called again.
    bool removed = false;
    // Ids of the touches this handler claimed in began() and that have not finished yet.
    std::set<int> claimedTouches;
};

// A change to the handler list asked for during a dispatch. REMOVE uses only the delegate and
// REMOVE_ALL none of the other fields.
struct TouchDispatcher::PendingOp {
    enum class Kind { ADD, REMOVE, REMOVE_ALL } kind;
    TouchDelegate* delegate;
    int priority;
    bool swallows;
};

namespace {

// Every live dispatcher, so a delegate being destroyed can withdraw from all of them.
std::set<TouchDispatcher*>& liveDispatchers() {
    // Never destroyed: delegates may still go away during static destruction.
    static auto* dispatchers = new std::set<TouchDispatcher*>();
    return *dispatchers;
}

// Keeps an engine-object delegate alive for the length of one call.
class DelegateGuard {
public:
    // The cast goes across from the delegate to a possible Ref base of the same object. It gives
    // null for a delegate that is not an engine object, and then nothing is retained or released.
    explicit DelegateGuard(TouchDelegate* delegate) : ref_(dynamic_cast<Ref*>(delegate)) {
        if (ref_)
            ref_->retain();
    }
    ~DelegateGuard() {
        if (ref_)
            ref_->release();
    }
    // A copy would release the same reference a second time.
    DelegateGuard(const DelegateGuard&) = delete;
    DelegateGuard& operator=(const DelegateGuard&) = delete;

private:
    Ref* ref_;
};

}  // namespace

TouchDispatcher::TouchDispatcher() {
    liveDispatchers().insert(this);
}

TouchDispatcher::~TouchDispatcher() {
    liveDispatchers().erase(this);
    // Gives back the table's reference to each touch still down; the delegates get no cancel.
    for (auto& entry : activeTouches_) entry.second->release();
}

// Runs from the delegate's base destructor, when its derived part is already gone, so this path
// may only compare the pointer and must not call through it.
void TouchDispatcher::forgetDelegateEverywhere(TouchDelegate* delegate) {
    std::vector<TouchDispatcher*> dispatchers(liveDispatchers().begin(), liveDispatchers().end());
    for (TouchDispatcher* dispatcher : dispatchers) dispatcher->removeDelegate(delegate);
}

// Removed handlers do not count as found, so a delegate that is removed and added again within one
// dispatch gets a new handler without the old claims.
std::shared_ptr<TouchDispatcher::Handler> TouchDispatcher::findHandler(const TouchDelegate* delegate) const {
    for (const auto& handler : handlers_)
        if (handler->delegate == delegate && !handler->removed)
            return handler;
    return nullptr;
}

void TouchDispatcher::insertSorted(const std::shared_ptr<Handler>& handler) {
    // Lower priority first; at equal priority the later registration first.
    auto pos = std::find_if(handlers_.begin(), handlers_.end(), [&](const std::shared_ptr<Handler>& h) {
        // Stops at the first handler that must come after the new one. With priority 0
        // registrations 2 and 1 followed by a priority 5, a fourth registration at 0 goes to the
        // very front.
        return h->priority > handler->priority ||
               (h->priority == handler->priority && h->registration < handler->registration);
    });
    handlers_.insert(pos, handler);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate)
        return;
    if (dispatching_ > 0) {
        pending_.push_back({PendingOp::Kind::ADD, delegate, priority, swallowsTouches});
        return;
    }
    applyAdd(delegate, priority, swallowsTouches);
}

void TouchDispatcher::applyAdd(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (auto existing = findHandler(delegate)) {
        // An existing handler keeps its registration number and its claimed touches; only the flag
        // and, if need be, its place change.
        existing->swallows = swallowsTouches;
        if (existing->priority != priority) {
            // It has to leave the list before its priority changes, as insertSorted relies on the
            // list being in order and adds without looking for an old place.
            handlers_.erase(std::find(handlers_.begin(), handlers_.end(), existing));
            existing->priority = priority;
            insertSorted(existing);
        }
        return;
    }
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    handler->registration = ++registrationCounter_;
    insertSorted(handler);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate)
        return;
    if (dispatching_ > 0) {
        if (auto handler = findHandler(delegate))
            handler->removed = true;
        // Queued even if no handler was found, because the delegate may have an addition waiting
        // in pending_ that this must undo.
        pending_.push_back({PendingOp::Kind::REMOVE, delegate, 0, false});
        return;
    }
    applyRemove(delegate);
}

void TouchDispatcher::applyRemove(TouchDelegate* delegate) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [delegate](const std::shared_ptr<Handler>& h) {
                                       if (h->delegate != delegate)
                                           return false;
                                       h->removed = true;
                                       return true;
                                   }),
                    handlers_.end());
}

void TouchDispatcher::removeAllDelegates() {
    if (dispatching_ > 0) {
        for (auto& handler : handlers_) handler->removed = true;
        // The queued entry also undoes additions queued before it, which the flags above cannot
        // reach; additions queued later still take effect.
        pending_.push_back({PendingOp::Kind::REMOVE_ALL, nullptr, 0, false});
        return;
    }
    for (auto& handler : handlers_) handler->removed = true;
    handlers_.clear();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    // A delegate added during this dispatch is not in the list yet; its queued addition counts.
    bool swallows = false;
    // Unregistered delegates are ignored. For the others the present swallow flag is read first,
    // because adding again would overwrite it.
    if (registration(delegate, &swallows))
        addTargetedDelegate(delegate, priority, swallows);
}

// Starts from the handler list and replays the queue without applying it: ADD, REMOVE_ALL, ADD
// ends as registered, with the swallow flag of the last ADD. The flag means something only when
// the result is true.
bool TouchDispatcher::registration(const TouchDelegate* delegate, bool* swallows) const {
    auto handler = findHandler(delegate);
    bool registered = handler != nullptr;
    *swallows = handler && handler->swallows;
    // What the queued changes will make of it.
    for (const PendingOp& op : pending_) {
        if (op.kind == PendingOp::Kind::REMOVE_ALL) {
            registered = false;
        } else if (op.delegate == delegate) {
            registered = op.kind == PendingOp::Kind::ADD;
            if (registered)
                *swallows = op.swallows;
        }
    }
    return registered;
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    bool swallows;
    return registration(delegate, &swallows);
}

// Queued additions are not counted, so during a dispatch a delegate can be registered by
// isRegistered() and still be missing here.
std::size_t TouchDispatcher::delegateCount() const {
    std::size_t count = 0;
    for (const auto& handler : handlers_)
        if (!handler->removed)
            ++count;
    return count;
}

void TouchDispatcher::endDispatch() {
    // A call-back may start another dispatch. The inner one only brings the count from 2 to 1, and
    // the changes wait until the outer loop is done as well.
    if (--dispatching_ > 0)
        return;
    std::vector<PendingOp> ops;
    ops.swap(pending_);
    for (const PendingOp& op : ops) {
        // The queue is replayed through the apply functions, since the count is back to 0 and
        // nothing needs to be queued again.
        switch (op.kind) {
            case PendingOp::Kind::ADD:
                applyAdd(op.delegate, op.priority, op.swallows);
                break;
            case PendingOp::Kind::REMOVE:
                applyRemove(op.delegate);
                break;
            case PendingOp::Kind::REMOVE_ALL:
                for (auto& handler : handlers_) handler->removed = true;
                handlers_.clear();
                break;
        }
    }
    // Handlers marked during the dispatch and not yet dropped by a queued removal.
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [](const std::shared_ptr<Handler>& h) { return h->removed; }),
                    handlers_.end());
}

void TouchDispatcher::began(Touch* touch) {
    ++dispatching_;
    Event event(Event::Type::TOUCH_BEGAN);
    std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
    for (auto& handler : snapshot) {
        if (handler->removed)
            continue;
        bool claimed;
        {
            // The guard ends with this block, before removed is tested. If its release destroys
            // the delegate, the destructor marks the handler as removed and no claim is recorded.
            DelegateGuard guard(handler->delegate);
            claimed = handler->delegate->onTouchBegan(touch, &event);
        }
        if (!claimed)
            continue;
        if (!handler->removed)
            handler->claimedTouches.insert(touch->getID());
        // A claim by a swallowing handler hides the touch even if that handler removed itself in
        // the call. Those after it are not asked, so they make no claim and get none of its moves.
        if (handler->swallows)
            break;
    }
    endDispatch();
}

void TouchDispatcher::moved(Touch* touch) {
    ++dispatching_;
    Event event(Event::Type::TOUCH_MOVED);
    std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
    for (auto& handler : snapshot) {
        if (handler->removed || !handler->claimedTouches.count(touch->getID()))
            continue;
        DelegateGuard guard(handler->delegate);
        handler->delegate->onTouchMoved(touch, &event);
    }
    endDispatch();
}

void TouchDispatcher::finished(Touch* touch, Event::Type type) {
    ++dispatching_;
    Event event(type);
    std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
    for (auto& handler : snapshot) {
        // The erase comes first so that a removed handler loses its claim too. Dropping the claim
        // before the call also means that a touch with the same id started inside the call-back
        // can be claimed anew.
        if (!handler->claimedTouches.erase(touch->getID()) || handler->removed)
            continue;
        DelegateGuard guard(handler->delegate);
        if (type == Event::Type::TOUCH_CANCELLED)
            handler->delegate->onTouchCancelled(touch, &event);
        else
            handler->delegate->onTouchEnded(touch, &event);
    }
    endDispatch();
}

Vec2 TouchDispatcher::toDesign(float x, float y) const {
    if (!view_)
        return Vec2(x, y);
    return view_->convertToDesign(Vec2(x, y));
}

void TouchDispatcher::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    if (!ids || !xs || !ys)
        return;
    // Each finger gets a complete dispatch of its own, so outside a nested call the delegates
    // added or removed for the first finger already count for the second.
    for (int i = 0; i < count; ++i) {
        auto existing = activeTouches_.find(ids[i]);
        if (existing != activeTouches_.end()) {
            // A begin for a finger we think is down: the old touch never ended, so cancel it first.
            Touch* stale = existing->second;
            // The old touch leaves the table before its cancel is sent, so call-backs no longer
            // meet it there; the table's reference is held until the release below.
            activeTouches_.erase(existing);
            if (dispatchEvents_)
                finished(stale, Event::Type::TOUCH_CANCELLED);
            stale->release();
        }
        Touch* touch = new Touch(ids[i]);
        touch->setFirstLocation(toDesign(xs[i], ys[i]), Vec2(xs[i], ys[i]));
        // The reference from new passes to the table. The extra retain covers this loop, as a
        // call-back may cancel all touches and drop the table's reference while began() still uses
        // the touch.
        activeTouches_[ids[i]] = touch;
        touch->retain();
        if (dispatchEvents_)
            began(touch);
        touch->release();
    }
}

void TouchDispatcher::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    continueTouches(count, ids, xs, ys, Event::Type::TOUCH_MOVED);
}

void TouchDispatcher::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    continueTouches(count, ids, xs, ys, Event::Type::TOUCH_ENDED);
}

void TouchDispatcher::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    continueTouches(count, ids, xs, ys, Event::Type::TOUCH_CANCELLED);
}

void TouchDispatcher::cancelAllTouches() {
    std::map<int, Touch*> touches;
    // Emptying the table first keeps this loop apart from call-backs: a touch they begin goes into
    // the new table and is not cancelled here. The old ones are cancelled in order of id.
    touches.swap(activeTouches_);
    for (auto& entry : touches) {
        if (dispatchEvents_)
            finished(entry.second, Event::Type::TOUCH_CANCELLED);
        entry.second->release();
    }
}

void TouchDispatcher::continueTouches(int count, const int ids[], const float xs[], const float ys[],
                                      Event::Type type) {
    if (!ids || !xs || !ys)
        return;
    const bool moving = type == Event::Type::TOUCH_MOVED;
    for (int i = 0; i < count; ++i) {
        // Looked up afresh for each finger, because call-backs for the one before may have
        // cancelled or started touches.
        auto it = activeTouches_.find(ids[i]);
        if (it == activeTouches_.end())
            continue;
        Touch* touch = it->second;
        // A finished touch leaves the table at once, so a handler that starts a new touch with the
        // same id does not meet it; the table's reference is dropped once the dispatch is over.
        if (moving)
            touch->retain();
        else
            activeTouches_.erase(it);
        // Ends and cancels move the touch as well, so their call-backs see the last reported
        // position, with the one before it as the previous location.
        touch->moveTo(toDesign(xs[i], ys[i]), Vec2(xs[i], ys[i]));
        if (dispatchEvents_) {
            if (moving)
                moved(touch);
            else
                finished(touch, type);
        }
        // For a move this balances the retain above; for an end or cancel it drops the reference
        // taken over from the table.
        touch->release();
    }
}

}  // namespace engine
