#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/EventManager.h"
#include "app/KPEventObj.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

// Records the names (and payload values, types and, when context is set, what it answers at
// that moment) of bus events in firing order.
class EventLog {
public:
    explicit EventLog(const std::vector<std::string>& names) {
        for (const auto& n : names) {
            listeners_.push_back(std::make_unique<Listener>(n, this));
            EventManager::shareEventManager()->registerEvent(n, listeners_.back().get(),
                                                             ENGINE_CALLFUNC_O(Listener::on));
        }
    }
    ~EventLog() {
        for (auto& l : listeners_) EventManager::shareEventManager()->unregisterEvent(l.get());
        // The listeners are engine objects with one reference each; let them go.
        for (auto& l : listeners_) l.release()->release();
        // What the frame loop does at the end of every frame: registration records are
        // autoreleased.
        engine::AutoreleasePool::getInstance()->clear();
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events)
            if (e == name)
                ++n;
        return n;
    }
    std::vector<std::string> events;
    std::vector<std::string> values;
    std::vector<int> types, types2, contexts;
    std::function<int()> context;

private:
    struct Listener : engine::Ref {
        Listener(std::string n, EventLog* l) : name(std::move(n)), log(l) {}
        void on(engine::Ref* payload) {
            log->events.push_back(name);
            auto* obj = dynamic_cast<KPEventObj*>(payload);
            log->values.push_back(obj ? obj->value : std::string());
            log->types.push_back(obj ? obj->type : 0);
            log->types2.push_back(obj ? obj->type2 : 0);
            log->contexts.push_back(log->context ? log->context() : 0);
        }
        std::string name;
        EventLog* log;
    };
    std::vector<std::unique_ptr<Listener>> listeners_;
};

// Polls the condition every few milliseconds, running the step between polls.
inline bool waitUntil(const std::function<bool()>& done, double seconds,
                      const std::function<void()>& step = nullptr) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (step)
            step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
