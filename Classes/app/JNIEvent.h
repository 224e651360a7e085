#pragma once

#include <string>

class KPEventObj;

// Native-to-Java events: one synchronous call that returns when the Java side has handled the
// event. Only the payload's value and type travel.
class JNIEvent {
public:
    static void fireEventToAndroid(const std::string& name, KPEventObj* payload);

    // Events from the Java side: fired on the event bus at once on the GL thread, otherwise
    // queued to the GL thread in arrival order.
    static void fireEventFromAndroid(const std::string& name, const std::string& value, int type, int type2);
    // Makes the engine's Java bridge hand incoming events to the bus (idempotent).
    static void installIncomingHandler();
};
