/*
 * Fires a tutorial tap under a name chosen at run time, and releases the payload after the bus
 * call.
 */
#include "app/GameEvents.h"

namespace GameEvents {

void fireTeachTap(const std::string& name, const std::string& target) {
    TeachTap tap;
    tap.target = target;
    auto* payload = new KPEventObj();
    detail::write(tap, *payload);
    EventManager::shareEventManager()->fireEventWithObj(name, payload);
    payload->release();
}

}  // namespace GameEvents
