#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "net/ResponseCallBackInterface.h"

// One request in flight per button. A button takes the gate under its own key before it sends;
// while the key is held a repeated tap sends nothing. The reply the request waits for frees the
// oldest key held (replies come in the order of their requests), the server's error push frees
// every key (a refusal does not say whose), and a key whose answer never came is freed after
// kWaitSeconds so that the button does not stay dead for the rest of the window.
class RequestGate : public ResponseCallBackInterface {
public:
    static constexpr float kWaitSeconds = 10.f;

    RequestGate();
    ~RequestGate() override;
    RequestGate(const RequestGate&) = delete;
    RequestGate& operator=(const RequestGate&) = delete;

    // The reply numbers that answer the gated requests (the error push is always heard).
    void answeredBy(std::initializer_list<int> numbers);
    // Takes the key; false (and nothing changes) while it is already held.
    bool take(const std::string& key);
    bool holds(const std::string& key) const;
    bool empty() const { return held.empty(); }
    void free(const std::string& key);
    // Counts the wait down; frees the keys whose time ran out.
    void tick(float dt);
    // Called after keys were freed, so that the owner can show their buttons usable again.
    std::function<void()> onFreed;

    void responseCallBack(Head* head, IMsgBody* body) override;

private:
    struct Held {
        std::string key;
        float left = 0.f;
    };
    void freed();

    std::vector<int> replies;
    std::vector<Held> held;  // oldest first
};
