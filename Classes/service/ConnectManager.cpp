/*
 * Runs the connection as a step-by-step check on the socket's state, returning early while a
 * connection is being made or is missing. GameInfo's online flag records whether a loss was
 * already announced, so the events fire once per loss and later calls go on to reconnect. Once
 * connected, it resumes an interrupted game, then alternates between waiting for a heartbeat
 * answer and counting towards the next one.
 */
#include "service/ConnectManager.h"

#include "app/GameContext.h"

#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "engine/base/Log.h"
#include "net/GameSocket.h"
#include "net/NetClock.h"
#include "service/NetWorkFlowManager.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

ConnectManager* ConnectManager::shareConnectManager() {
    return GameContext::current().connectManager();
}

void ConnectManager::init() {
    reconnectPending = false;
    connectAttempts = 0;
    heartbeatTimer = 0.f;
}

void ConnectManager::check(float dt) {
    GameSocket* socket = GameSocket::shareGameSocket();
    GameInfo* info = GameInfo::shareGameInfo();
    NetWorkFlowManager* flow = NetWorkFlowManager::shareNetWorkFlowManager();

    if (socket->isConnecting()) {
        engine::log("thread starting...");
        return;
    }
    if (!socket->isConnected()) {
        if (info->netOnline == 1) {
            GameEvents::fire(GameEvents::NetworkError{});
            GameEvents::fire(GameEvents::LoadClose{});
            info->netOnline = 0;
            if (info->loginState == LOGIN_STATE_IN_GAME)
                reconnectPending = true;
        } else if (connectAttempts >= kMaxAttempts) {
            // After attempts 1, 2 and 3 fail, the fourth pass lands here, the fifth announces the
            // loss, and the sixth begins a new round of attempts.
            connectAttempts = 0;
            info->netOnline = 1;  // the next step announces the loss again
        } else {
            ++connectAttempts;
            engine::log("-----------连接服务器-------");
            // The service consumes what the connection receives and answers its heartbeats: it
            // wires itself to the socket when it is made, which must be before the connection.
            Service::shareService();
            socket->closeSocket();
            socket->startSocket();
        }
        return;
    }

    connectAttempts = 0;
    // Set only when the link was lost in the game, and kept through failed attempts until a
    // connection stands.
    if (reconnectPending) {
        Service::shareService()->sendReconnectRequest(RoleInfoManager::getRoleId());
        reconnectPending = false;
    }
    info->netOnline = 1;
    if (flow->getState() != 0) {
        flow->setNetWorkStateOk();
        GameEvents::fire(GameEvents::LoadClose{});
    }

    if (info->heartbeatPending != 0) {
        const int64_t waited = NetClock::nowSeconds() - Service::shareService()->heartbeatSentAtMonotonic();
        // Strictly greater: a wait of 30 seconds is still accepted, 31 drops the link.
        if (waited > kHeartbeatTimeout) {
            engine::logWarning("Heart time out:%d", static_cast<int>(waited));
            flow->setNetWorkStateOk();
            GameEvents::fire(GameEvents::LoadClose{});
            socket->closeSocket();
            flow->setNetWorkStateError(-1);
            // Otherwise the next connection would be measured against the old send time.
            info->heartbeatPending = 0;
        }
        // The interval timer stands still while an answer is outstanding, so the next 15 seconds
        // start counting only after it.
        return;
    }
    heartbeatTimer += dt;
    if (heartbeatTimer > kHeartbeatInterval) {
        engine::log("------------发送心跳-----------");
        // Pending before the request exists, so that an answer racing in cannot be lost.
        info->heartbeatPending = 1;
        Service::shareService()->sendHeartReq();
        heartbeatTimer = 0.f;
    }
}
