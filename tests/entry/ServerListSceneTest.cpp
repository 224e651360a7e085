// The server list screen: its rows from a list (a second list replaces them), the state icons,
// the chosen server's highlight, server ids that look like the screen's own names, and the
// choice by a tap but not by a drag.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "scenes/ServerListScene.h"
#include "service/HttpResponseObject.h"

using scenetest::ScreenFixture;

namespace {

const char* const kList =
    R"({"data":[{"name":"一区","sid":"1","ip":"127.0.0.1","port":9001,"state":0},)"
    R"({"name":"二区","sid":"2","ip":"127.0.0.2","port":9002,"state":1},)"
    R"({"name":"怪区","sid":"ScrollView","ip":"127.0.0.3","port":9003,"state":7}]})";

class ServerListSceneTest : public ScreenFixture {
protected:
    ServerListScene* open() {
        auto* scene = dynamic_cast<ServerListScene*>(show(SCENE_SERVER_LIST));
        frames(10);  // the layout joins touch dispatch after 0.1 s
        return scene;
    }
    static ServerListResponse list(const char* text) {
        ServerListResponse reply;
        reply.read(std::string(text));
        return reply;
    }
    static std::string icon(KPComponent* row) {
        auto* status = dynamic_cast<KPImageView*>(row->getComponentByName("serverStatus"));
        return status ? status->getImageName() : "?";
    }
    // The centre of row i in the 960x640 frame.
    static float rowY(int i) { return 140 + 244 + 38 - 80.f * i; }
};

}  // namespace

TEST_F(ServerListSceneTest, RowsShowTheListAndASecondListReplacesThem) {
    GameInfo::shareGameInfo()->serverId = "2";
    ServerListScene* scene = open();
    ASSERT_NE(scene, nullptr);
    const ServerListResponse reply = list(kList);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        scene->resetUI(reply);
        ASSERT_EQ(scene->getRows().size(), 3u);
        EXPECT_EQ(icon(scene->getRows()[0]), "fwq-changtong.png");
        EXPECT_EQ(icon(scene->getRows()[1]), "fwq-yongji.png");
        EXPECT_EQ(icon(scene->getRows()[2]), "server_state.png");  // an unknown state keeps the template's
        EXPECT_EQ(scene->getHighlighted(), scene->getRows()[1]->getComponentByName("ButtonBG"));
    }
    // A server id cannot take the screen's own names.
    EXPECT_NE(dynamic_cast<KPScrollView*>(scene->getUILayer()->getComponentByName("ScrollView")), nullptr);
    EXPECT_EQ(scene->getRows()[2]->getComponentName(), "server:ScrollView");

    scene->resetUI(list(R"({"data":[]})"));
    EXPECT_TRUE(scene->getRows().empty());
    EXPECT_EQ(scene->getHighlighted(), nullptr);
}

TEST_F(ServerListSceneTest, NoServerChosenHighlightsNoRow) {
    ServerListScene* scene = open();
    scene->resetUI(list(kList));
    EXPECT_EQ(scene->getHighlighted(), nullptr);
}

TEST_F(ServerListSceneTest, ATapChoosesTheServerAndADragDoesNot) {
    GameInfo* info = GameInfo::shareGameInfo();
    info->serverId = "1";
    ServerListScene* scene = open();
    scene->resetUI(list(kList));
    ASSERT_NE(scene->getHighlighted(), nullptr);

    // A drag from the second row: the first row's highlight goes, nothing is chosen.
    down(480, rowY(1));
    move(480, rowY(1) + 30);
    move(480, rowY(1));
    up(480, rowY(1));
    frames(2);
    EXPECT_EQ(scene->getHighlighted(), nullptr);
    EXPECT_EQ(info->serverId, "1");
    EXPECT_EQ(currentId(), SCENE_SERVER_LIST);

    tap(480, rowY(1));
    EXPECT_EQ(info->serverId, "2");
    EXPECT_EQ(info->serverName, "二区");
    EXPECT_EQ(info->serverIp, "127.0.0.2");
    EXPECT_EQ(info->serverPort, 9002);
    EXPECT_EQ(info->serverState, 1);
    EXPECT_TRUE(runUntil([&] { return currentId() == SCENE_LOGIN; }, 60));
}

TEST_F(ServerListSceneTest, TheListComesFromTheServerWhenNoneIsKept) {
    startStandIn();
    ServerListScene* scene = open();
    ASSERT_TRUE(runUntil([&] { return scene->getRows().size() == 1; }));
    tap(480, rowY(0));
    EXPECT_EQ(GameInfo::shareGameInfo()->serverPort, gamePort);
}
