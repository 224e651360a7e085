#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Received bodies or replies parked under text keys so that they outlive their dispatch; the
// cache owns what it holds. It also knows what the walks in progress are dispatching: a value
// in flight is never freed by a remove, its walk frees it afterwards unless it was parked again.
template <class T>
class ReplyCache {
public:
    // Parks the value; nothing when the key is taken or the value is parked already (one owner
    // per value: parking it twice would free it twice).
    void push(const std::string& key, T* value) {
        if (value == nullptr || entries_.count(key) != 0 || contains(value))
            return;
        entries_[key] = value;
    }

    // Erases the key and frees its value (unless a walk is dispatching it).
    void remove(const std::string& key) {
        auto it = entries_.find(key);
        if (it == entries_.end())
            return;
        T* value = it->second;
        it->second = nullptr;
        entries_.erase(it);
        if (!inFlight(value))
            delete value;
    }

    // Erases every key and frees its value (unless a walk is dispatching it).
    void clear() {
        std::map<std::string, T*> old;
        old.swap(entries_);
        for (auto& e : old)
            if (!inFlight(e.second))
                delete e.second;
    }

    // Erases the key; the value is not freed.
    void forget(const std::string& key) { entries_.erase(key); }

    T* find(const std::string& key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : it->second;
    }

    bool contains(const T* value) const {
        if (value == nullptr)
            return false;
        for (const auto& e : entries_)
            if (e.second == value)
                return true;
        return false;
    }

    bool inFlight(const T* value) const {
        return value != nullptr && std::find(inFlight_.begin(), inFlight_.end(), value) != inFlight_.end();
    }

    // Runs the walk with the value in flight, then frees it unless `isParked(value)` says a
    // listener kept it. Takes the value over.
    template <class WalkFn, class ParkedFn>
    void dispatch(T* value, WalkFn walk, ParkedFn isParked) {
        inFlight_.push_back(value);
        walk();
        inFlight_.pop_back();
        if (value != nullptr && !isParked(value))
            delete value;
    }

private:
    std::map<std::string, T*> entries_;
    std::vector<const T*> inFlight_;  // innermost walk last
};
