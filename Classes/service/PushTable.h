#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "net/IMsgBody.h"

// Server pushes and replies by body type: each entry is one small handler of one body class,
// heard under that class's message number. The scene base has one table and every screen may
// add one of its own, so that nobody edits a shared switch.
class PushTable {
public:
    // Adds the handler of Body (called with the body as a Body&). Several handlers of one body
    // run in the order they were added.
    template <class Body, class Handler>
    PushTable& on(Handler handler) {
        entries_.push_back(Entry{Body::kNumber, [handler = std::move(handler)](IMsgBody& body) {
                                     if (auto* typed = dynamic_cast<Body*>(&body))
                                         handler(*typed);
                                 }});
        return *this;
    }

    // Runs the handlers of the number whose body class the body is; nothing for other numbers.
    // A handler may add handlers: they count from the next message on.
    void handle(int number, IMsgBody& body) const {
        const std::size_t count = entries_.size();
        for (std::size_t k = 0; k < count; ++k) {
            if (entries_[k].number != number)
                continue;
            const auto call = entries_[k].call;  // the table may grow during the call
            call(body);
        }
    }

    bool handles(int number) const {
        for (const Entry& e : entries_)
            if (e.number == number)
                return true;
        return false;
    }

    // Every number with a handler, once each, in the order the first of its handlers was added.
    std::vector<int> numbers() const {
        std::vector<int> out;
        for (const Entry& e : entries_) {
            bool seen = false;
            for (int n : out) seen = seen || n == e.number;
            if (!seen)
                out.push_back(e.number);
        }
        return out;
    }

private:
    struct Entry {
        int number;
        std::function<void(IMsgBody&)> call;
    };
    std::vector<Entry> entries_;
};
