#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// Listeners by message number or request tag, in the order they registered. Not owned. A
// number's entry, once made, stays (empty) after its last listener withdrew.
template <class L>
class ListenerRegistry {
public:
    enum class Walk {
        NoEntry,  // nobody ever registered for the number: nothing called
        Empty,    // everybody withdrew: nothing called
        Done,
    };

    void add(int32_t key, L* listener) { map_[key].push_back(listener); }

    // Removes every occurrence of the listener under the key; answers how many there were.
    std::size_t remove(int32_t key, L* listener) {
        auto it = map_.find(key);
        if (it == map_.end())
            return 0;
        auto& seq = it->second;
        const std::size_t before = seq.size();
        seq.erase(std::remove(seq.begin(), seq.end(), listener), seq.end());
        return before - seq.size();
    }

    // Forgets every listener and every entry.
    void clear() { map_.clear(); }

    // Every number with an entry, ascending.
    std::vector<int32_t> keys() const {
        std::vector<int32_t> out;
        out.reserve(map_.size());
        for (const auto& e : map_) out.push_back(e.first);
        return out;
    }

    std::size_t count(int32_t key) const {
        auto it = map_.find(key);
        return it == map_.end() ? 0 : it->second.size();
    }

    bool isRegistered(int32_t key, const L* listener) const {
        auto it = map_.find(key);
        return it != map_.end() &&
               std::find(it->second.begin(), it->second.end(), listener) != it->second.end();
    }

    // The walk of one message: over a snapshot of the number's listeners, newest registration
    // first, so that registrations made by the calls count only for later messages; a listener
    // that an earlier call of the same walk withdrew (or destroyed, which withdraws it) is
    // skipped. `call(listener)` answers true to end the walk.
    template <class Call>
    Walk walk(int32_t key, Call call) const {
        auto it = map_.find(key);
        if (it == map_.end())
            return Walk::NoEntry;
        const std::vector<L*> snapshot = it->second;
        if (snapshot.empty())
            return Walk::Empty;
        for (auto k = snapshot.rbegin(); k != snapshot.rend(); ++k) {
            if (!isRegistered(key, *k))
                continue;
            if (call(*k))
                break;
        }
        return Walk::Done;
    }

private:
    std::map<int32_t, std::vector<L*>> map_;
};
