/*
 * Keeps track of who waits for which image. push() files a waiter under its name; starting a load
 * takes the name off order, and the completion goes through beginCalls(), callable() for each
 * waiter and endCalls(). In between, the waiters are also listed in calling, where removeTarget()
 * can still reach them. Each waiter record carries one reference owned by the queue, given back
 * outside the mutex.
 */
#include "gameComponet/resourceManager/ImageLoadQueue.h"

#include <algorithm>

#include "gameComponet/resourceManager/CallBackInfo.h"

ImageLoadQueue::~ImageLoadQueue() {
    clear();
    releaseAll(calling);
}

void ImageLoadQueue::releaseAll(Waiters& list) {
    for (CallBackInfo* info : list) info->release();
    list.clear();
}

void ImageLoadQueue::push(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector) {
    CallBackInfo* info = new CallBackInfo();
    info->target = target;
    info->selector = selector;
    std::lock_guard<std::mutex> guard(lock);
    for (auto& entry : waiters) {
        // A name that already has waiters is not queued again, even when its load has begun: the
        // newcomer shares that load.
        if (entry.first == name) {
            entry.second.push_back(info);
            return;
        }
    }
    waiters.emplace_back(name, Waiters{info});
    order.push_back(name);
}

std::vector<std::string> ImageLoadQueue::pendingNames() const {
    std::lock_guard<std::mutex> guard(lock);
    return order;
}

void ImageLoadQueue::removePendingName(const std::string& name) {
    std::lock_guard<std::mutex> guard(lock);
    order.erase(std::remove(order.begin(), order.end(), name), order.end());
}

// The caller holds the mutex, which is not recursive, so this must not lock it again.
ImageLoadQueue::Waiters ImageLoadQueue::takeLocked(const std::string& name) {
    for (auto it = waiters.begin(); it != waiters.end(); ++it) {
        if (it->first == name) {
            Waiters taken = std::move(it->second);
            waiters.erase(it);
            return taken;
        }
    }
    return Waiters();
}

ImageLoadQueue::Waiters ImageLoadQueue::beginCalls(const std::string& name) {
    std::lock_guard<std::mutex> guard(lock);
    Waiters taken = takeLocked(name);
    // The same records with no reference added: calling is there for removeTarget(), and
    // endCalls() releases each record once.
    calling.insert(calling.end(), taken.begin(), taken.end());
    return taken;
}

bool ImageLoadQueue::callable(CallBackInfo* info, engine::Ref*& target,
                              engine::SEL_CallFuncO& selector) const {
    // Asked just before each call, as an earlier waiter may have withdrawn this one.
    std::lock_guard<std::mutex> guard(lock);
    target = info->target;
    selector = info->selector;
    return target != nullptr && selector != nullptr;
}

void ImageLoadQueue::endCalls(Waiters& called) {
    {
        std::lock_guard<std::mutex> guard(lock);
        for (CallBackInfo* info : called) {
            auto it = std::find(calling.begin(), calling.end(), info);
            if (it != calling.end())
                calling.erase(it);
        }
    }
    releaseAll(called);
}

void ImageLoadQueue::removeWaitersOf(const std::string& name) {
    Waiters dropped;
    {
        std::lock_guard<std::mutex> guard(lock);
        dropped = takeLocked(name);
    }
    releaseAll(dropped);
}

// An entry left without waiters keeps its name, and order is not touched, so a pending load still
// takes its turn.
void ImageLoadQueue::removeTarget(engine::Ref* target) {
    Waiters dropped;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (auto& entry : waiters) {
            Waiters kept;
            for (CallBackInfo* info : entry.second) {
                (info->target == target ? dropped : kept).push_back(info);
            }
            entry.second.swap(kept);
        }
        // A completion is walking its own copy of this list, so the record stays alive and just
        // its target is cleared; callable() then says no.
        for (CallBackInfo* info : calling) {
            if (info->target == target)
                info->target = nullptr;
        }
    }
    releaseAll(dropped);
}

// Leaves calling alone: those records belong to the completion until endCalls().
void ImageLoadQueue::clear() {
    std::vector<std::pair<std::string, Waiters>> dropped;
    {
        std::lock_guard<std::mutex> guard(lock);
        dropped.swap(waiters);
        order.clear();
    }
    for (auto& entry : dropped) releaseAll(entry.second);
}

bool ImageLoadQueue::hasWaiters(const std::string& name) const {
    std::lock_guard<std::mutex> guard(lock);
    for (const auto& entry : waiters) {
        if (entry.first == name)
            return true;
    }
    return false;
}

std::vector<std::string> ImageLoadQueue::waitingNames() const {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::string> names;
    for (const auto& entry : waiters) names.push_back(entry.first);
    return names;
}
