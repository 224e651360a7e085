/*
 * Fills the two free-mode ranking lists, whole server and friends, and sends the gift a friend's
 * row can ask for. Each create runs init and then initList, which prepares the row layout, copies
 * the roles out of the kept reply and calls resetUI last. From then on buildRow works by index on
 * those copies, so their order is also the order of the places. Which button or mark a row carries
 * depends on the list, on friendship and on whether the row is the player's own.
 */
#include "gameComponet/ui/layer/ranking/FreeRankingLists.h"

#include "app/ZOrder.h"
#include "gameComponet/ui/layer/FreeRankBG.h"
#include "gameComponet/ui/layer/ranking/RankingOrder.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "net/messages/SessionMessages.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {
const char* const kMedals[3] = {"ziyoupaihang_diyiming.png", "ziyoupaihang_dierming.png",
                                "ziyoupaihang_disanming.png"};
}

void FreeRankingScroll::sortByScore(std::vector<NodeRoleInfo>& entries) {
    rankorder::exchangeSort(entries, [](const NodeRoleInfo& a, const NodeRoleInfo& b) { return a.score < b.score; });
}

bool FreeRankingListBase::initList(int id, bool friends) {
    friendsList = friends;
    initRows(id, "freeRankingUI/freeRankingScroll.json", "head/friendHead.plist:freeRankingUI/freeRankingUI.plist",
             "ScrollView", "infoPanel", touchprio::kOverlay);
    // With no kept reply, or one of another type, the list stays empty. Null roles are dropped and
    // the places close up: from A, null, C the role C gets index 1.
    if (auto* kept = dynamic_cast<CacheInfoQueryResponse*>(
            Service::shareService()->findResponseInStack(FreeRankBG::kCacheKey)))
        for (const NodeRoleInfo* role : kept->roles)
            if (role)
                entries.push_back(*role);
    if (friendsList)
        FreeRankingScroll::sortByScore(entries);
    resetUI();
    return true;
}

void FreeRankingListBase::buildRow(int index) {
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    const NodeRoleInfo& entry = entries[index];
    KPComponent* row = cloneRow(entry.roleId);
    if (!row)
        return;
    // Before the buttons are renamed: the name is cut at the add button's edge.
    setRowName(row, "nameLabel", entry.roleName, "addButton");
    bindRowButton(row, "statePanel", "state" + entry.roleId, entry.roleId, ENGINE_CALLFUNC_O(RankingRows::onLookOver));
    const bool own = entry.roleName == RoleInfoManager::getRoleName();
    if (friendsList) {
        if (!own)
            bindGatedButton(row, "tiliButton", "button_" + entry.roleId, entry.roleId,
                            ENGINE_CALLFUNC_O(FreeRankingListBase::onSendtili), tiliGate);
    } else if (rankorder::isFriend(entry.roleId)) {
        if (KPComponent* mark = rowPart(row, "goodFriend"))
            mark->setVisible(true);
    } else if (!own) {
        // The text handed over here is the role's name, while the stamina button above gets the
        // role id, which onSendtili sends on.
        bindGatedButton(row, "addButton", "addbutton_" + entry.roleId, entry.roleName,
                        ENGINE_CALLFUNC_O(RankingRows::onAddFriend), addGate);
    }
    setPlace(row, index, "placeLabel", "placeImage", kMedals);
    setRowText(row, "wordLabel", "冲榜积分：");
    setRowText(row, "scoreLabel", std::to_string(entry.score));
    setHead(row, "headPanel", entry.roleType);
    placeRow(row, index);
}

void FreeRankingListBase::onSendtili(engine::Ref* sender) {
    if (moved)
        return;
    auto* component = dynamic_cast<KPComponent*>(sender);
    // takeGate is tested last: a sender that is no component or carries no text must not reach the
    // gate, or the gate could be taken with no request sent.
    if (!component || component->userTexts.empty() || !takeGate(sender, tiliGate))
        return;
    Service::shareService()->giveFriendTiliRequest(component->userTexts.front(), 2);
}

WorldRankingScroll* WorldRankingScroll::create(int sceneId) {
    auto* list = new WorldRankingScroll();
    return engine::autoreleasedIfInitialised(list, list->init() && list->initList(sceneId, false));
}

FreeRankingScroll* FreeRankingScroll::create(int sceneId) {
    auto* list = new FreeRankingScroll();
    return engine::autoreleasedIfInitialised(list, list->init() && list->initList(sceneId, true));
}
