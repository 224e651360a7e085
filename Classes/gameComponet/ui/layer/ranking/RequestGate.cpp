/*
 * Holds a list of waiting keys, oldest first, and listens to the service for the messages that
 * release them. Keys enter through take and leave through free, tick or responseCallBack, which
 * call freed after the list has changed, so onFreed already sees the new state.
 */
#include "gameComponet/ui/layer/ranking/RequestGate.h"

#include <algorithm>

#include "net/Head.h"
#include "net/messages/SessionMessages.h"
#include "service/Service.h"

RequestGate::RequestGate() {
    name = "RequestGate";
    Service::shareService()->regiseterResponse(ErrorNotify::kNumber, this, false);
}

// The service was given this object as a listener, so it must be withdrawn before the memory goes.
RequestGate::~RequestGate() { Service::shareService()->unRegisterAllResponse(this); }

void RequestGate::answeredBy(std::initializer_list<int> numbers) {
    for (int number : numbers) {
        // A number passed twice is registered once.
        if (std::find(replies.begin(), replies.end(), number) != replies.end())
            continue;
        replies.push_back(number);
        Service::shareService()->regiseterResponse(number, this, false);
    }
}

bool RequestGate::take(const std::string& key) {
    // An empty key is refused as well, so an unnamed button cannot send through the gate.
    if (key.empty() || holds(key))
        return false;
    held.push_back(Held{key, kWaitSeconds});
    return true;
}

bool RequestGate::holds(const std::string& key) const {
    return std::any_of(held.begin(), held.end(), [&](const Held& h) { return h.key == key; });
}

void RequestGate::free(const std::string& key) {
    const auto before = held.size();
    held.erase(std::remove_if(held.begin(), held.end(), [&](const Held& h) { return h.key == key; }), held.end());
    if (held.size() != before)
        freed();
}

void RequestGate::tick(float dt) {
    if (held.empty())
        return;
    for (Held& h : held) h.left -= dt;
    const auto before = held.size();
    held.erase(std::remove_if(held.begin(), held.end(), [](const Held& h) { return h.left <= 0.f; }), held.end());
    if (held.size() != before)
        freed();
}

void RequestGate::responseCallBack(Head* head, IMsgBody*) {
    // With nothing held a reply frees nothing; this also guarantees the first element erased below
    // exists.
    if (!head || held.empty())
        return;
    if (head->msgNumber == ErrorNotify::kNumber) {
        held.clear();
        freed();
    } else if (std::find(replies.begin(), replies.end(), head->msgNumber) != replies.end()) {
        held.erase(held.begin());
        freed();
    }
}

void RequestGate::freed() {
    if (onFreed)
        onFreed();
}
