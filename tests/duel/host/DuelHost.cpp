// duel_host: quizgame whose first screen is one of the online duel's, with the records the server
// would have sent already in the reply cache, for screenshot tests. QG_DUEL_SHOW names it:
//   lobby        the arena lobby on its ranking tab (three players, one offline)
//   prompt       the incoming-challenge prompt over the lobby
//   confirm      the challenge confirmation over the lobby
//   waiting      the lobby waiting for the answer to a confirmed challenge
//   versus       the versus overlay over the lobby, as an acceptance opens it
//   intro        the versus intro (scene 36)
//   win, draw, loss  the duel result
#include <cstdlib>
#include <string>

#include "GameMain.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "gameComponet/ui/layer/OnLineAnswerLayer.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "scenes/ModelSelectScene.h"
#include "service/Service.h"

namespace {

std::string envText(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

void park(const std::string& key, IMsgBody* body) {
    Service::shareService()->removeResponseFromStack(key);
    Service::shareService()->pushResponseToStack(key, body);
}

void cacheRecords(int result) {
    auto* role = new RoleInfoNotify();
    role->roleInfo.reset(new RoleInfo());
    role->roleInfo->roleId = "r1";
    role->roleInfo->roleName = "小明";
    role->roleInfo->roleType = 1;
    park("ROLE_INFO", role);

    auto* ranking = new OrderQueryResponse();
    ranking->rankKind = 1;
    const struct { const char* id; const char* name; int type, score, online; } rows[] = {
        {"r2", "小红", 2, 1280, 1}, {"r1", "小明", 1, 960, 1}, {"r3", "阿强", 3, 720, 0}, {"r4", "莉莉", 4, 400, 1}};
    for (const auto& r : rows) {
        auto* info = new OrderRoleInfo();
        info->roleId = r.id;
        info->roleName = r.name;
        info->roleType = r.type;
        info->score = r.score;
        info->online = r.online;
        ranking->roles.push_back(info);
    }
    park("OrderQueryResponse", ranking);

    auto* friends = new FriendListNotify();
    auto* pal = new FriendInfo();
    pal->roleId = "r2";
    pal->roleName = "小红";
    pal->roleType = 2;
    pal->online = 1;
    friends->friends.push_back(pal);
    park("FriendListNotify", friends);

    auto* accepted = new GameMultiAnswerNotify();
    accepted->result = 0;
    accepted->rivalRoleId = "r2";
    accepted->rivalRoleType = 2;
    accepted->rivalName = "小红";
    park("GameMultiAnswerNotify", accepted);
    GameInfo::shareGameInfo()->fighterName = "小红";

    auto* outcome = new GameMultiResultNotify();
    outcome->result = result;
    outcome->score = result == 1 ? 25 : result == 0 ? 10 : 0;
    outcome->gold = result == -1 ? 20 : 50;
    if (result == 1)
        outcome->rewards = {"35:2", "67:1"};
    park("GameMultiResultNotify", outcome);
}

void start() {
    ModelSelectScene::loadData();
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_FULL;
    const std::string show = envText("QG_DUEL_SHOW");
    const int result = show == "win" ? 1 : show == "draw" ? 0 : -1;
    cacheRecords(result);
    SceneManager* scenes = SceneManager::shareSceneManager();
    if (show == "win" || show == "draw" || show == "loss") {
        scenes->changeScene(SCENE_CHANGE_REPLACE, SCENE_ONLINE_BALANCE);
        return;
    }
    if (show == "intro") {
        scenes->changeScene(SCENE_CHANGE_REPLACE, SCENE_ONLINE_FIGHTING_CG1);
        return;
    }
    scenes->changeScene(SCENE_CHANGE_REPLACE, SCENE_ONLINE_ANSWER);
    GameScene* lobby = scenes->getCurrentGameScene();
    if (!lobby)
        return;
    if (show == "prompt")
        GameEvents::fire(GameEvents::SomeOneFight{"r4", "莉莉", 4, 0});
    else if (show == "confirm" || show == "waiting") {
        OnLineAnswerLayer* confirm = OnLineAnswerLayer::create(SCENE_ONLINE_ANSWER, "r2", 2, 2, "小红");
        lobby->addChild(confirm, 100);
        // Confirmed: the challenge is on its way and the lobby waits for its answer.
        if (show == "waiting")
            confirm->onSendFightClicked(uifind::optional<KPComponent>(confirm->getUILayer(), "acceptButton"));
    }
    else if (show == "versus")
        GameEvents::fire(GameEvents::FighterAccept{2, "小红"});
}

}  // namespace

int main(int argc, char** argv) {
    return host::runGame(argc, argv, "duel_host", start);
}
