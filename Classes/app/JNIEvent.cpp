/*
 * Carries events between the event bus and Java: outgoing ones go straight to the bridge, while
 * incoming ones reach the installed handler, which wraps each in a KPEventObj and fires it.
 */
#include "app/JNIEvent.h"

#include <mutex>

#include "app/EventManager.h"
#include "app/KPEventObj.h"
#include "engine/base/Log.h"
#include "engine/platform/JavaBridge.h"

namespace {

// Runs on the GL thread: the payload lives only for the fire.
void fireOnBus(const std::string& name, const std::string& value, int type, int type2) {
    auto* payload = new KPEventObj();
    payload->value = value;
    payload->type = type;
    payload->type2 = type2;
    EventManager::shareEventManager()->fireEventWithObj(name, payload);
    payload->release();
}

}  // namespace

void JNIEvent::fireEventToAndroid(const std::string& name, KPEventObj* payload) {
    engine::log("fireEventToAndroid enter");
    // A null payload travels as type 0 with an empty value.
    int type = payload ? payload->type : 0;
    std::string value = payload ? payload->value : std::string();
    engine::JavaBridge::shared()->sendEvent(name, type, value);
}

void JNIEvent::installIncomingHandler() {
    static std::once_flag once;
    std::call_once(once, [] { engine::JavaBridge::shared()->setIncomingHandler(fireOnBus); });
}

void JNIEvent::fireEventFromAndroid(const std::string& name, const std::string& value, int type, int type2) {
    // Installing first ensures the bridge has its handler before this event is delivered; later
    // calls change nothing.
    installIncomingHandler();
    engine::JavaBridge::shared()->deliverFromJava(name, value, type, type2);
}
