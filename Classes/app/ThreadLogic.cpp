/*
 * Runs registered call-backs on a worker thread that starts in the constructor. Firing puts an
 * entry in the queue; run swaps the queue out at each wake-up, handle calls what is registered for
 * each name, and the entries then go to the GL thread for release. workerLock guards the
 * registrations, the queue and the interval, and is held only briefly. callbackLock_ is held for a
 * whole batch, so that unregisterAllThreadLogic can wait for it. Where the worker needs both, it
 * takes callbackLock_ first.
 */
#include "app/ThreadLogic.h"

#include "app/GameContext.h"

#include <algorithm>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/scheduler/GLThreadQueue.h"

ThreadLogicInfo* ThreadLogicInfo::create(const std::string& name, engine::Ref* target,
                                         engine::SEL_CallFuncO selector) {
    auto* info = new ThreadLogicInfo();
    info->name = name;
    info->target = target;
    info->selector = selector;
    info->autorelease();
    return info;
}

ThreadLogicObj* ThreadLogicObj::create(const std::string& name, engine::Ref* object) {
    auto* entry = new ThreadLogicObj();
    entry->name = name;
    entry->object = object;
    if (object)
        object->retain();
    entry->autorelease();
    return entry;
}

ThreadLogicObj::~ThreadLogicObj() {
    if (object)
        object->release();
}

ThreadLogic* ThreadLogic::shareThreadLogic() {
    return GameContext::current().threadLogic();
}

void ThreadLogic::reset() {
    GameContext& context = GameContext::current();
    // Asked first because fetching the instance would create one, and with it a worker started
    // just to be stopped.
    if (!context.has_threadLogic())
        return;
    ThreadLogic* logic = context.threadLogic();
    // From one of its own call-backs the worker cannot be joined (nor freed under itself).
    if (logic->worker_.get_id() == std::this_thread::get_id()) {
        engine::logWarning("ThreadLogic: reset from a call-back only stops the worker");
        logic->stop();
        return;
    }
    context.drop_threadLogic();
}

void ThreadLogic::stopAndJoin() {
    stop();
    // The thread is not joinable when the constructor failed to start it, and a thread cannot join
    // itself.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id())
        worker_.join();
}

ThreadLogic::ThreadLogic() {
    try {
        // Set before the thread starts: set afterwards, it could overwrite the false that a run
        // which has already ended leaves behind.
        running_ = true;
        worker_ = std::thread(&ThreadLogic::run, this);
    } catch (const std::system_error& e) {
        running_ = false;
        engine::logError("ThreadLogic: worker not started (%s)", e.what());
    }
}

ThreadLogic::~ThreadLogic() {
    // The worker must have ended before the lists are released, since run and handle read them.
    stopAndJoin();
    for (auto& entry : registrations)
        for (ThreadLogicInfo* info : entry.second) info->release();
    for (ThreadLogicObj* obj : queue) obj->release();
}

void ThreadLogic::registerThreadLogic(const std::string& name, engine::Ref* target,
                                      engine::SEL_CallFuncO selector) {
    if (target == nullptr || selector == nullptr)
        return;
    std::lock_guard<std::mutex> lock(workerLock);
    std::vector<ThreadLogicInfo*>& list = registrations[name];
    // Registering the same target and selector twice under a name keeps one entry, so an event
    // calls it once.
    for (ThreadLogicInfo* info : list)
        if (info->target == target && info->selector == selector)
            return;
    // The list takes over the reference that comes with new; it is given back when the entry is
    // unregistered or in the destructor.
    ThreadLogicInfo* info = new ThreadLogicInfo();
    info->name = name;
    info->target = target;
    info->selector = selector;
    list.push_back(info);
}

void ThreadLogic::unregisterAllThreadLogic(engine::Ref* target) {
    {
        // This lock ends with the block, before callbackLock_ is taken. The worker takes
        // workerLock while holding callbackLock_, so holding them here in the opposite order could
        // deadlock.
        std::lock_guard<std::mutex> lock(workerLock);
        for (auto& entry : registrations) {
            std::vector<ThreadLogicInfo*>& list = entry.second;
            auto it = std::find_if(list.begin(), list.end(),
                                   [target](ThreadLogicInfo* info) { return info->target == target; });
            if (it != list.end()) {
                (*it)->release();
                list.erase(it);
            }
        }
    }
    // Wait for a call to the target that may be running now.
    std::lock_guard<std::recursive_mutex> calls(callbackLock_);
}

void ThreadLogic::fireThreadEvent(const std::string& name) {
    fireThreadEventWithObj(name, nullptr);
}

void ThreadLogic::fireThreadEventWithObj(const std::string& name, engine::Ref* object) {
    std::lock_guard<std::mutex> lock(workerLock);
    // The first entry wins: firing a name with object A and then with B before the next wake-up
    // delivers A once, and B is not retained. Once run has taken the queue, the name can be queued
    // again, even while its call-backs are running.
    for (ThreadLogicObj* queued : queue)
        if (queued->name == name)
            return;
    ThreadLogicObj* entry = new ThreadLogicObj();
    entry->name = name;
    entry->object = object;
    if (object)
        object->retain();
    queue.push_back(entry);
}

void ThreadLogic::stop() {
    {
        // The flag is atomic, yet it is set under the lock: otherwise it could change between the
        // worker's test and its sleep, the notification would be missed, and a join would wait out
        // the interval.
        std::lock_guard<std::mutex> lock(workerLock);
        stopRequested = 1;
    }
    wake_.notify_all();
}

void ThreadLogic::setPollInterval(std::chrono::milliseconds interval) {
    {
        std::lock_guard<std::mutex> lock(workerLock);
        interval_ = interval;
        intervalChanged_ = true;
    }
    wake_.notify_all();
}

std::size_t ThreadLogic::queuedCount() const {
    std::lock_guard<std::mutex> lock(workerLock);
    return queue.size();
}

// The lock is released before the caller acts on the answer. The call is still covered, because
// handle holds callbackLock_ and another thread unregistering the target waits for that.
bool ThreadLogic::stillRegistered(const std::string& name, engine::Ref* target,
                                  engine::SEL_CallFuncO selector) const {
    std::lock_guard<std::mutex> lock(workerLock);
    const auto found = registrations.find(name);
    if (found == registrations.end())
        return false;
    for (const ThreadLogicInfo* info : found->second)
        if (info->target == target && info->selector == selector)
            return true;
    return false;
}

void ThreadLogic::handle(const std::vector<ThreadLogicObj*>& entries) {
    std::lock_guard<std::recursive_mutex> calls(callbackLock_);
    for (ThreadLogicObj* entry : entries) {
        // The pairs are copied so that call-backs can run without workerLock; one that registers
        // or unregisters may change the list without disturbing this loop.
        std::vector<std::pair<engine::Ref*, engine::SEL_CallFuncO>> calls;
        {
            std::lock_guard<std::mutex> lock(workerLock);
            const auto found = registrations.find(entry->name);
            if (found == registrations.end())
                continue;
            for (const ThreadLogicInfo* info : found->second)
                calls.emplace_back(info->target, info->selector);
        }
        for (const auto& call : calls) {
            // Tested before each call, so a stop lets the running call-back finish and skips the
            // rest of the batch. run still hands all the taken entries over for release.
            if (stopRequested.load() == 1)
                return;
            // A call-back before this one may have withdrawn this registration.
            if (!stillRegistered(entry->name, call.first, call.second))
                continue;
            (call.first->*call.second)(entry->object);
        }
    }
}

void ThreadLogic::run() {
    std::unique_lock<std::mutex> lock(workerLock);
    while (stopRequested.load() != 1) {
        std::vector<ThreadLogicObj*> taken;
        // The swap leaves an empty queue, so whatever the call-backs fire waits for the next
        // round.
        taken.swap(queue);
        ++wakeUps_;
        lock.unlock();
        if (!taken.empty()) {
            handle(taken);
            // Engine objects are released on the GL thread only.
            engine::GLThreadQueue::shared()->post([taken] {
                for (ThreadLogicObj* entry : taken) entry->release();
            });
        }
        lock.lock();
        // A change made while the call-backs ran is already in interval_, so the flag can be
        // cleared; one made during the sleep ends it early. Firing does not notify, so an event
        // may wait a full interval.
        intervalChanged_ = false;
        wake_.wait_for(lock, interval_, [this] { return stopRequested.load() == 1 || intervalChanged_; });
    }
    // Entries fired after the last swap stay in the queue for the destructor to release.
    running_ = false;
}
