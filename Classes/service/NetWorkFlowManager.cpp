#include "service/NetWorkFlowManager.h"

#include "app/GameContext.h"

#include "app/EventManager.h"

NetWorkFlowManager* NetWorkFlowManager::shareNetWorkFlowManager() {
    return GameContext::current().netWorkFlowManager();
}

void NetWorkFlowManager::update(float) {
    switch (flowState) {
        case -4:
            EventManager::shareEventManager()->fireEvent("show_load");
            flowState = -5;
            break;
        case -2:
            EventManager::shareEventManager()->fireEvent("load_close");
            flowState = -3;
            break;
        case -1:
            flowState = -2;
            break;
        default:
            break;
    }
}
