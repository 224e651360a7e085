/*
 * Advances the network-wait state by at most one step per update. From -1, the first call reaches
 * -2 and the second fires LoadClose and rests at -3.
 */
#include "service/NetWorkFlowManager.h"

#include "app/GameContext.h"

#include "app/GameEvents.h"

NetWorkFlowManager* NetWorkFlowManager::shareNetWorkFlowManager() {
    return GameContext::current().netWorkFlowManager();
}

void NetWorkFlowManager::update(float) {
    switch (flowState) {
        case -4:
            GameEvents::fire(GameEvents::ShowLoad{});
            flowState = -5;
            break;
        case -2:
            GameEvents::fire(GameEvents::LoadClose{});
            flowState = -3;
            break;
        case -1:
            flowState = -2;
            break;
        // Other states, including 0 and 10, hold until a setter changes them.
        default:
            break;
    }
}
