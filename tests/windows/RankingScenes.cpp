/*
 * Opens one of the ranking windows over a given screen and fills it with made-up data, with no
 * server involved. open() chooses the window by how the kind begins, parks the role pictures and
 * the friend list, then creates the window and hands it replies through the shared Service.
 * Further tabs are reached through the window's own callbacks, and their data follows that choice.
 * Some role ids in the replies repeat those of the parked friends, so world lists hold strangers
 * and friends together.
 */
#include "RankingScenes.h"

#include <vector>

#include "app/EventManager.h"
#include "app/GameScene.h"
#include "data/DateTemplate.h"
#include "data/RoleTemplate.h"
#include "gameComponet/ui/layer/FreeRankBG.h"
#include "gameComponet/ui/layer/ranking/Ranking.h"
#include "gameComponet/ui/layer/ranking/RankingOrder.h"
#include "net/Head.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/SessionMessages.h"
#include "service/FriendManager.h"
#include "service/Service.h"

namespace rankingscenes {

namespace {

const char* const kNames[] = {"小红", "大壮", "知识小达人", "阿明", "小雨点", "豆豆", "星星", "乐乐"};

// The friend list as the server's full list push leaves it in the cache, scores included.
void parkFriends() {
    FriendManager::clearCaches();
    auto* list = new FriendListNotify();
    for (int i = 0; i < 4; ++i) {
        auto* record = new FriendInfo();
        FriendInfo& f = *record;
        f.roleId = "friend" + std::to_string(i);
        f.roleName = kNames[i];
        // Gives 2, 3, 4, 1 for the four friends, which stays within the types loadRolePictures has
        // rows for.
        f.roleType = 1 + (i + 1) % 4;
        f.fightScore = 600 - i * 90;
        f.achievementScore = 120 - i * 30;
        f.answerScore = 1500 - i * 200;
        list->friends.push_back(record);
    }
    Service::shareService()->pushResponseToStack(FriendManager::kListKey, list);
}

void rankingReply(int kind) {
    auto* body = new OrderQueryResponse();
    body->rankKind = kind;
    // Place 6 is the row with i == 5: its buttonNo is 6 and its id 10086.
    body->myRank = 6;
    for (int i = 0; i < 8; ++i) {
        auto* role = new OrderRoleInfo();
        role->buttonNo = i + 1;
        role->roleId = i == 5 ? "10086" : (i == 1 ? "friend1" : "w" + std::to_string(i));
        // The first name too long for its row: it is cut before the button column.
        role->roleName = i == 5 ? "小明同学" : i == 1 ? kNames[1] : i == 0 ? "知识小达人知识小达人知识小达人" : kNames[(i + 2) % 8];
        role->roleType = 1 + i % 4;
        // Scores fall with the place: from 300 to 125 for kind 2, from 2400 to 1210 otherwise.
        role->score = (kind == 2 ? 300 : 2400) - i * (kind == 2 ? 25 : 170);
        body->roles.push_back(role);
    }
    Service::shareService()->excute(new Head(0, OrderQueryResponse::kNumber, 1, 0), body);
}

void freeReply(int kind) {
    auto* body = new CacheInfoQueryResponse();
    body->kind = kind;
    for (int i = 0; i < (kind == 0 ? 8 : 4); ++i) {
        auto* role = new NodeRoleInfo();
        role->roleId = kind == 1 ? "friend" + std::to_string(i) : (i == 2 ? "friend2" : "w" + std::to_string(i));
        role->roleName = i == 3 && kind == 1 ? "小明同学" : kNames[(i + 3) % 8];
        role->roleType = 1 + (i + 2) % 4;
        // Friends' scores rise from 900 to 1290, so the window has to turn the rows round to show
        // the highest first; world scores already fall, from 5200 to 2330.
        role->score = kind == 1 ? 900 + i * 130 : 5200 - i * 410;
        body->roles.push_back(role);
    }
    Service::shareService()->excute(new Head(0, CacheInfoQueryResponse::kNumber, 1, 0), body);
}

// The pictures of the four role types as the pack's RoleTemplate names them.
void loadRolePictures() {
    DateTemplate* tables = DateTemplate::shareDateTemplate();
    // The tables are shared, so finding type 1 is taken to mean all four rows were pushed before.
    if (tables->getRolePicTemplateByType(1))
        return;
    for (int type = 1; type <= 4; ++type) {
        auto* row = new RoleTemplate();
        const std::string n = std::to_string(type);
        row->id = n;
        row->friendHeadLarge = "friend_head_big_" + n + ".png";
        row->friendHeadSmall = "friend_head_small_" + n + ".png";
        tables->pushIExcelBean("RoleTemplate", row);
    }
}

}  // namespace

bool open(const std::string& kind, GameScene* screen) {
    // Both prefixes are tested because "free_ranking" does not begin with "ranking". Any other
    // kind returns before the tables, the caches or the screen are touched.
    if (kind.rfind("ranking", 0) != 0 && kind.rfind("free_ranking", 0) != 0)
        return false;
    loadRolePictures();
    parkFriends();
    if (kind.rfind("free_ranking", 0) == 0) {
        FreeRankBG* window = FreeRankBG::create(screen->getSceneID());
        screen->addChild(window, 1001);
        freeReply(0);
        if (kind == "free_ranking_friends") {
            // The tab is chosen before its reply comes, since the window drops a reply for the tab
            // not shown.
            window->onFriend(nullptr);
            freeReply(1);
        }
        return true;
    }
    // The window asks on its first opening; the replies come at once here.
    Ranking* window = Ranking::create(screen->getSceneID());
    screen->addChild(window, 1001);
    rankingReply(1);
    if (kind == "ranking_achievement") {
        window->onAchievement(nullptr);
        rankingReply(2);
    } else if (kind == "ranking_friends") {
        window->onFriend(nullptr);
        // The friends tab builds its rows from the parked friend list; the event tells the window
        // to do so, and no reply is needed.
        EventManager::shareEventManager()->fireEvent("FRIEND_LIST_EVENT");
    }
    return true;
}

}  // namespace rankingscenes
