#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

#include "app/KPEvent.h"

class KPEventObj;

// The game's event bus: named events from one component to the listeners of that name, called
// synchronously on the firing thread (always the GL thread). Targets are not retained: whoever
// registers withdraws itself (unregisterEvent(this)) before it is destroyed.
//
// Dispatch is re-entrant: a fire walks a snapshot of the name's listeners, and a listener
// withdrawn during the fire before its turn is not called; one registered during the fire is
// first called by the next fire.
class EventManager : public engine::Ref {
public:
    static EventManager* shareEventManager();

    // Adds the listener unless the same target and selector are already registered for the name.
    void registerEvent(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector);
    // Afterwards the given listener is the only one of the name.
    void registerEventWithRemoveOther(const std::string& name, engine::Ref* target,
                                      engine::SEL_CallFuncO selector);
    // The same two for a listener that hears the event through its declared payload
    // (GameEvents::listen): the invoker hands the target the payload's typed view.
    void registerTypedEvent(const std::string& name, engine::Ref* target, KPEvent::Invoker invoker);
    void registerTypedEventWithRemoveOther(const std::string& name, engine::Ref* target,
                                           KPEvent::Invoker invoker);

    // Forgets the name and all of its listeners.
    void unregisterEvent(const std::string& name);
    // Removes the first listener of the name with this target and selector.
    void unregisterEvent(const std::string& name, engine::Ref* target, engine::SEL_CallFuncO selector);
    // Removes every listener of the name with this target.
    void unregisterEvent(const std::string& name, engine::Ref* target);
    // Removes every listener of this target under every name.
    void unregisterEvent(engine::Ref* target);

    // Calls every listener with a fresh empty payload of its own; a listener that sets the
    // payload's removeAfterFire to 1 is withdrawn after the fire.
    void fireEvent(const std::string& name);
    // Calls every listener with the caller's payload, which stays the caller's.
    void fireEventWithObj(const std::string& name, KPEventObj* payload);

    // Listeners now registered for the name (0 for an unknown name).
    std::size_t listenerCount(const std::string& name) const;
    // Of those, the ones registered with a bare selector: they read the payload untyped.
    std::size_t untypedListenerCount(const std::string& name) const;
    bool hasEventName(const std::string& name) const { return listeners.count(name) != 0; }

private:
    friend class GameContext;
    EventManager() = default;
    ~EventManager() override;

    using ListenerList = std::vector<KPEvent*>;  // each record retained by the list

    template <class Call>
    void add(const std::string& name, engine::Ref* target, Call call);
    bool isRegistered(const std::string& name, const KPEvent* record) const;
    void removeRecord(const std::string& name, const KPEvent* record);
    std::vector<KPEvent*> snapshot(const std::string& name) const;
    void call(KPEvent* record, KPEventObj* payload);

    std::map<std::string, ListenerList> listeners;
};
