/*
 * Opens one reward window by its kind name over a given screen and feeds it made-up server data.
 * open turns away other families first, then loads the tables and builds the window. A window that
 * reads the player's role gets the parked role changed before it is created. Achievement and title
 * replies go through Service after the window is up, since its rows are built when the reply
 * arrives.
 */
#include "RewardScenes.h"

#include "app/GameScene.h"
#include "gameComponet/ui/layer/AchievementLayer.h"
#include "gameComponet/ui/layer/ActivityUILayer.h"
#include "gameComponet/ui/layer/ContinuousLoginLayer.h"
#include "gameComponet/ui/layer/GetAchievementAndTitleLayer.h"
#include "gameComponet/ui/layer/ItemRewardTip.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/layer/TitleLayer.h"
#include "net/Head.h"
#include "net/messages/AchievementMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "scenes/ModelSelectScene.h"
#include "service/Service.h"

namespace rewardscenes {

namespace {

void deliver(int number, IMsgBody* body) {
    Service::shareService()->excute(new Head(0, number, 0, 0), body);
}

// Reply order matters to the summary, which lists the latest reached first: here 4, 3, 1.
void deliverAchievements() {
    auto* reply = new GetAchievementsResponse();
    // Reached: 1, 3, 4; under way: 2 (30 of 60 stars), 5 (4 of 10 wins).
    const struct { int state; const char* id; int progress; } rows[] = {
        {1, "1", 1}, {0, "2", 30}, {1, "3", 4}, {1, "4", 200}, {0, "5", 4}};
    for (const auto& r : rows) {
        auto* a = new Achievement();
        a->state = r.state;
        a->achievementId = r.id;
        a->progress = r.progress;
        reply->achievements.push_back(a);
    }
    deliver(GetAchievementsResponse::kNumber, reply);
}

// Edits the parked ROLE_INFO message in place, so it must run before the window is created. With
// no parked role it does nothing.
void parkRole(const std::string& title, int streak) {
    RoleInfo* role = nullptr;
    if (auto* parked = dynamic_cast<RoleInfoNotify*>(Service::shareService()->findResponseInStack("ROLE_INFO")))
        role = parked->roleInfo.get();
    if (!role)
        return;
    role->chengHao = title;
    role->continuousLoginNumber = streak;
}

}  // namespace

void prepare(const std::string&) {}

bool open(const std::string& kind, GameScene* screen) {
    const int scene = screen->getSceneID();
    // rfind(prefix, 0) == 0 means "starts with", so unlisted names such as "award_other" pass here
    // and fall through to the last return.
    if (kind.rfind("achievement", 0) != 0 && kind.rfind("title", 0) != 0 && kind != "login_reward" &&
        kind != "activity" && kind.rfind("award", 0) != 0 && kind != "item_reward")
        return false;
    ModelSelectScene::loadData();
    if (kind == "achievements" || kind == "achievement_list" || kind == "achievement_detail") {
        AchievementLayer* window = AchievementLayer::create(scene);
        PopupHost::openOnScene(window);
        // The tab is switched before the reply goes out, so the list page is the one that fills.
        if (kind == "achievement_list")
            window->onComprehensive(nullptr);
        deliverAchievements();
        if (kind == "achievement_detail" && window->getPage())
            window->getPage()->addChild(AchievementDetailsLayer::create(scene, "2"));
        return true;
    }
    if (kind == "titles") {
        // Title 2 is among the three held below, so one row shows as in use.
        parkRole("2", 1);
        PopupHost::openOnScene(TitleLayer::create(scene));
        auto* reply = new GetTitlesResponse();
        for (const char* id : {"1", "2", "4"}) {
            auto* t = new Title();
            t->titleId = id;
            reply->titles.push_back(t);
        }
        deliver(GetTitlesResponse::kNumber, reply);
        return true;
    }
    if (kind == "login_reward") {
        // Streak 3 marks days 1 and 2 as taken and leaves day 3 to take.
        parkRole("", 3);
        PopupHost::openOnScene(ContinuousLoginLayer::create(scene));
        return true;
    }
    if (kind == "activity") {
        PopupHost::openOnScene(ActivityUILayer::create(scene));
        return true;
    }
    if (kind == "award_title") {
        PopupHost::queue(GetAchievementAndTitleLayer::create(scene, 1, "3"));
        return true;
    }
    if (kind == "item_reward") {
        // Counts pair with ids by position: two of 35, one of 36.
        screen->addChild(ItemRewardTip::create(scene, {"35", "36"}, {2, 1}, nullptr, nullptr), 1001);
        return true;
    }
    return false;
}

}  // namespace rewardscenes
