#include "FreshGame.h"

#include "app/GameInfo.h"
#include "app/MainScene.h"
#include "app/NativeEntry.h"
#include "app/SceneManager.h"
#include "data/DateTemplate.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "gameComponet/ui/layer/QueueLayerManager.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "net/GameSocket.h"
#include "service/ChatManager.h"
#include "service/ConnectManager.h"
#include "service/NetWorkFlowManager.h"
#include "service/Service.h"
#include "teach/TeachManager.h"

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
    QueueLayerManager::shareQueueLayerManager()->reset();
    TeachManager::shareTeachManager()->reset();
    ChatManager::shareChatManager()->reset();
    // A description read while another test's search paths were in force is read again.
    UIParser::shareUIParser()->clearTextCache();
    // No table rows, as at start: a screen that loads the tables loads them into an empty store,
    // not behind rows an earlier test pushed.
    delete DateTemplate::shareDateTemplate();
    GameInfo::shareGameInfo()->tablesLoaded = 0;
}

bool finishSceneSwitch(int maxFrames) {
    MainScene* root = MainScene::shareMainScene();
    for (int i = 0; i < maxFrames && root->isSwitching(); ++i)
        engine::Director::getInstance()->mainLoop(1.f / 60.f);
    return !root->isSwitching();
}
