/*
 * Runs a single GameApp::gameUpdate for each row of a table of play modes, login states and
 * network flow states. Every row starts from a closed socket and one pushed image name, and the
 * update's effect is read from whether that name is gone and whether a socket has appeared. The
 * state lives in shared objects, so it is reset by hand between rows and at the end.
 */
#include <gtest/gtest.h>

#include "FreshGame.h"
#include "app/GameApp.h"
#include "app/GameInfo.h"
#include "gameComponet/resourceManager/ReleaseResourceStack.h"
#include "net/GameSocket.h"
#include "service/NetWorkFlowManager.h"

namespace {

class GameUpdate : public FreshGameTest {};

// What one game update does in each play mode and login state, seen through the deferred
// release (drained or not) and the connection watchdog (a connection attempt or not).
TEST_F(GameUpdate, RunsTheNetworkStepOnlyWhenLoggedInAndNotWaitingOnAnError) {
    struct Case {
        const char* what;
        int playMode;
        int loginState;
        int flowState;
        bool releases;
        bool watchdogRuns;
    };
    GameInfo* info = GameInfo::shareGameInfo();
    info->serverIp = "127.0.0.1";
    info->serverPort = 1;  // nothing listens there: the attempt fails at once
    ReleaseResourceStack* release = ReleaseResourceStack::shareReleaseResourceStack();
    NetWorkFlowManager* flow = NetWorkFlowManager::shareNetWorkFlowManager();
    GameSocket* socket = GameSocket::shareGameSocket();
    GameApp app;
    for (Case c : {Case{"before the start menu", 0, 0, 0, false, false},
                   Case{"guest play", PLAY_MODE_GUEST, 0, 0, true, false},
                   Case{"guest play ignores the login state", PLAY_MODE_GUEST, 3, 10, true, false},
                   Case{"full play at the login screen", PLAY_MODE_FULL, 1, 0, false, false},
                   Case{"network-error box open", PLAY_MODE_FULL, 3, 10, false, false},
                   Case{"login sent", PLAY_MODE_FULL, 2, 0, true, true},
                   Case{"in game", PLAY_MODE_FULL, 3, 0, true, true}}) {
        SCOPED_TRACE(c.what);
        // Closed before each row, so that a socket seen afterwards was opened by this row's
        // update.
        socket->closeSocket();
        info->playMode = c.playMode;
        info->loginState = c.loginState;
        info->netOnline = 0;
        flow->setNetWorkStateError(c.flowState);
        release->pushReleaseImageName("update-test.png");
        app.gameUpdate(1.f / 60.f);
        EXPECT_EQ(!release->isInImageNameList("update-test.png"), c.releases);
        EXPECT_EQ(socket->getNetSocket() != nullptr, c.watchdogRuns);
        // Where no release ran, the name would otherwise stay in the list for the next row.
        release->removeImageNameInList("update-test.png");
    }
    socket->closeSocket();
    flow->setNetWorkStateOk();
    info->playMode = 0;
    info->loginState = 0;
    info->serverIp.clear();
    info->serverPort = 0;
}

}  // namespace
