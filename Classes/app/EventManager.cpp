/*
 * Keeps a list of listener records per event name and calls them when that name is fired. Every
 * registration ends in add, which refuses duplicates, and the list owns one reference to each
 * record, released on removal. A fire takes a retained snapshot of the list, asks isRegistered
 * before each turn and then goes through call, so listeners can register, withdraw or fire again
 * from inside their call-backs.
 */
#include "app/EventManager.h"

#include "app/GameContext.h"

#include <algorithm>

#include "app/KPEvent.h"
#include "app/KPEventObj.h"

EventManager* EventManager::shareEventManager() {
    return GameContext::current().eventManager();
}

EventManager::~EventManager() {
    for (auto& entry : listeners)
        for (KPEvent* record : entry.second) record->release();
}

template <class Call>
void EventManager::add(const std::string& name, engine::Ref* target, Call call) {
    ListenerList& list = listeners[name];
    for (const KPEvent* record : list)
        if (record->matches(target, call))
            return;
    KPEvent* record = KPEvent::create(name, target, call);
    record->retain();
    list.push_back(record);
}

void EventManager::registerEvent(const std::string& name, engine::Ref* target,
                                 engine::SEL_CallFuncO selector) {
    add(name, target, selector);
}

void EventManager::registerTypedEvent(const std::string& name, engine::Ref* target, KPEvent::Invoker invoker) {
    add(name, target, invoker);
}

void EventManager::registerTypedEventWithRemoveOther(const std::string& name, engine::Ref* target,
                                                     KPEvent::Invoker invoker) {
    // Clears the name first, even of this same listener, so add creates a new record. During a
    // fire of the name that record isn't in the snapshot and waits for the next fire.
    unregisterEvent(name);
    registerTypedEvent(name, target, invoker);
}

void EventManager::registerEventWithRemoveOther(const std::string& name, engine::Ref* target,
                                                engine::SEL_CallFuncO selector) {
    unregisterEvent(name);
    registerEvent(name, target, selector);
}

void EventManager::unregisterEvent(const std::string& name) {
    auto it = listeners.find(name);
    if (it == listeners.end())
        return;
    ListenerList removed;
    // The list leaves the map before any release, so code run by a release finds the name already
    // gone. The other removals can leave an empty list behind, for which hasEventName still
    // answers true.
    removed.swap(it->second);
    listeners.erase(it);
    for (KPEvent* record : removed) record->release();
}

void EventManager::unregisterEvent(const std::string& name, engine::Ref* target,
                                   engine::SEL_CallFuncO selector) {
    auto it = listeners.find(name);
    if (it == listeners.end())
        return;
    ListenerList& list = it->second;
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const KPEvent* record) { return record->matches(target, selector); });
    if (found == list.end())
        return;
    KPEvent* record = *found;
    list.erase(found);
    record->release();
}

void EventManager::unregisterEvent(const std::string& name, engine::Ref* target) {
    auto it = listeners.find(name);
    if (it == listeners.end())
        return;
    ListenerList kept;
    ListenerList removed;
    for (KPEvent* record : it->second) (record->getTarget() == target ? removed : kept).push_back(record);
    it->second.swap(kept);
    for (KPEvent* record : removed) record->release();
}

void EventManager::unregisterEvent(engine::Ref* target) {
    ListenerList removed;
    for (auto& entry : listeners) {
        ListenerList kept;
        for (KPEvent* record : entry.second)
            (record->getTarget() == target ? removed : kept).push_back(record);
        entry.second.swap(kept);
    }
    // Released after the walk, because a release that led back into this class could change the
    // map being iterated.
    for (KPEvent* record : removed) record->release();
}

std::size_t EventManager::listenerCount(const std::string& name) const {
    auto it = listeners.find(name);
    return it == listeners.end() ? 0 : it->second.size();
}

std::size_t EventManager::untypedListenerCount(const std::string& name) const {
    auto it = listeners.find(name);
    if (it == listeners.end())
        return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const KPEvent* r) { return !r->invoker; }));
}

bool EventManager::isRegistered(const std::string& name, const KPEvent* record) const {
    auto it = listeners.find(name);
    if (it == listeners.end())
        return false;
    // Comparing addresses is reliable during a fire, since the snapshot's reference keeps a
    // withdrawn record from being freed and its address reused.
    return std::find(it->second.begin(), it->second.end(), record) != it->second.end();
}

void EventManager::removeRecord(const std::string& name, const KPEvent* record) {
    auto it = listeners.find(name);
    if (it == listeners.end())
        return;
    auto found = std::find(it->second.begin(), it->second.end(), record);
    if (found == it->second.end())
        return;
    KPEvent* held = *found;
    it->second.erase(found);
    held->release();
}

std::vector<KPEvent*> EventManager::snapshot(const std::string& name) const {
    auto it = listeners.find(name);
    if (it == listeners.end())
        return {};
    std::vector<KPEvent*> copy = it->second;
    for (KPEvent* record : copy) record->retain();
    return copy;
}

void EventManager::call(KPEvent* record, KPEventObj* payload) {
    if (!record->callable())
        return;
    // The target may drop its last other reference inside its own call-back.
    engine::Ref* target = record->getTarget();
    target->retain();
    record->call(payload);
    target->release();
}

void EventManager::fireEvent(const std::string& name) {
    std::vector<KPEvent*> records = snapshot(name);
    std::vector<KPEvent*> toRemove;
    for (KPEvent* record : records) {
        if (!isRegistered(name, record))
            continue;
        KPEventObj* payload = new KPEventObj();
        call(record, payload);
        // The flag is read before the payload is released. Withdrawal waits until all turns are
        // over, so a nested fire of the same name from a later listener still reaches this one.
        if (payload->removeAfterFire == 1)
            toRemove.push_back(record);
        payload->release();
    }
    // Has to come before the snapshot's references are dropped, as they keep the pointers in
    // toRemove valid. removeRecord skips a record that was withdrawn in the meantime.
    for (KPEvent* record : toRemove) removeRecord(name, record);
    for (KPEvent* record : records) record->release();
}

void EventManager::fireEventWithObj(const std::string& name, KPEventObj* payload) {
    std::vector<KPEvent*> records = snapshot(name);
    // Holds the payload through the fire in case a listener releases it. All listeners get this
    // one object, so a change made by one is seen by the next. A null payload is passed on as
    // null, and removeAfterFire isn't looked at here.
    if (payload)
        payload->retain();
    for (KPEvent* record : records)
        if (isRegistered(name, record))
            call(record, payload);
    if (payload)
        payload->release();
    for (KPEvent* record : records) record->release();
}
