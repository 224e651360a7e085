#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

// One registration of the worker: a call-back (target not retained) under a thread-event name.
class ThreadLogicInfo : public engine::Ref {
public:
    static ThreadLogicInfo* create(const std::string& name, engine::Ref* target,
                                   engine::SEL_CallFuncO selector);
    std::string name;
    engine::Ref* target = nullptr;
    engine::SEL_CallFuncO selector = nullptr;
};

// One queued thread event; it holds a reference on its object.
class ThreadLogicObj : public engine::Ref {
public:
    static ThreadLogicObj* create(const std::string& name, engine::Ref* object);
    ~ThreadLogicObj() override;
    std::string name;
    engine::Ref* object = nullptr;
};

// A background worker that runs call-backs off the GL thread. Firing queues an event name
// (once per name until handled); about once a second the worker takes the queue and calls
// every call-back registered for each queued name, in queue then registration order.
//
// Call-backs run without the lock held, so they may fire, register and unregister. Once
// unregisterAllThreadLogic has returned, the target is not called again and no call to it is
// still running, so it may be destroyed. Queued entries are handed back to the GL thread to be
// released there, as engine objects are not shared across threads.
class ThreadLogic {
public:
    static ThreadLogic* shareThreadLogic();
    // Stops the worker, waits for it, and destroys the game's worker; the next shareThreadLogic
    // starts afresh. Called from a call-back it only stops the worker.
    static void reset();

    void registerThreadLogic(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector);
    void unregisterAllThreadLogic(engine::Ref* target);
    void fireThreadEvent(const std::string& name);
    void fireThreadEventWithObj(const std::string& name, engine::Ref* object);
    // Asks the worker to end; it does so at once if asleep, else after the running call-backs.
    void stop();
    bool isRunning() const { return running_.load(); }

    // Time between wake-ups (1 s); tests shorten it.
    void setPollInterval(std::chrono::milliseconds interval);
    std::size_t queuedCount() const;
    // How many times the worker has taken its queue so far.
    unsigned wakeUpCount() const { return wakeUps_.load(); }

private:
    friend class GameContext;
    ThreadLogic();
    ~ThreadLogic();
    ThreadLogic(const ThreadLogic&) = delete;
    ThreadLogic& operator=(const ThreadLogic&) = delete;

    // stop, then waits for the worker to end (unless called on the worker itself).
    void stopAndJoin();
    void run();
    void handle(const std::vector<ThreadLogicObj*>& entries);
    bool stillRegistered(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector) const;

    std::map<std::string, std::vector<ThreadLogicInfo*>> registrations;
    std::vector<ThreadLogicObj*> queue;
    std::atomic<int> stopRequested{0};

    mutable std::mutex workerLock;
    std::condition_variable wake_;
    // Held by the worker while it runs call-backs (recursive: a call-back may unregister).
    std::recursive_mutex callbackLock_;
    std::chrono::milliseconds interval_{1000};
    bool intervalChanged_ = false;  // under workerLock; ends the current sleep
    std::atomic<bool> running_{false};
    std::atomic<unsigned> wakeUps_{0};
    std::thread worker_;
};
