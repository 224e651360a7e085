#include "FreshGame.h"

#include "app/GameInfo.h"
#include "app/NativeEntry.h"
#include "app/SceneManager.h"
#include "engine/base/AutoreleasePool.h"
#include "net/GameSocket.h"
#include "service/ConnectManager.h"
#include "service/NetWorkFlowManager.h"
#include "service/Service.h"

void resetGame() {
    gameNativeEnd();
    SceneManager::shareSceneManager()->reset();
    // The screens removed go now, and withdraw their registrations as they go.
    engine::AutoreleasePool::getInstance()->clear();
    GameSocket* socket = GameSocket::shareGameSocket();
    socket->closeSocket();
    socket->init();
    Service::shareService()->reset();
    GameInfo::shareGameInfo()->reset();
    ConnectManager::shareConnectManager()->init();
    NetWorkFlowManager::shareNetWorkFlowManager()->initFlow();
}
