#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Selectors.h"

class CallBackInfo;
namespace engine {
class Ref;
}

// Image names waiting for an asynchronous load and the waiters of each, under one mutex.
// A name is queued once however many waiters it gets; its waiters are called when its load
// completes. The waiter list is taken out under the mutex and the waiters are called after
// it is released, so a waiter may push, cancel or clear freely; a target removed while the
// list is being called is not called any more.
class ImageLoadQueue {
public:
    using Waiters = std::vector<CallBackInfo*>;

    ImageLoadQueue() = default;
    ImageLoadQueue(const ImageLoadQueue&) = delete;
    ImageLoadQueue& operator=(const ImageLoadQueue&) = delete;
    ~ImageLoadQueue();

    void push(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector);
    // Names whose load has not started, in push order.
    std::vector<std::string> pendingNames() const;
    void removePendingName(const std::string& name);
    // Takes the name's waiters out of the queue for calling; pass the result to endCalls.
    Waiters beginCalls(const std::string& name);
    // The target and selector to call now, or false when the waiter was withdrawn meanwhile.
    bool callable(CallBackInfo* info, engine::Ref*& target, engine::SEL_CallFuncO& selector) const;
    void endCalls(Waiters& called);
    void removeWaitersOf(const std::string& name);
    void removeTarget(engine::Ref* target);
    void clear();
    bool hasWaiters(const std::string& name) const;
    // Names that have waiters, in the order they were first pushed.
    std::vector<std::string> waitingNames() const;

private:
    static void releaseAll(Waiters& waiters);
    Waiters takeLocked(const std::string& name);

    mutable std::mutex lock;
    std::vector<std::pair<std::string, Waiters>> waiters;
    std::vector<std::string> order;
    // Waiters taken out by a completion that is still calling them.
    Waiters calling;
};
