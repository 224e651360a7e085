/*
 * Supplies the rows of the ranking window's world and friends' lists from one shared row layout. A
 * world list holds no rows of its own: entryCount and buildRow look up the kept reply each time
 * they run. A friends' list instead computes a sorted copy in initList and keeps it for its
 * lifetime. In both, a row is cloned, named, bound to its buttons, given place, score and head,
 * and only then placed.
 */
#include "gameComponet/ui/layer/ranking/RankingLists.h"

#include "app/ZOrder.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {
const char* const kFile = "ranking/rankingScr.json";
const char* const kSheets = "head/friendHead.plist:ranking/ranking.plist";
const char* const kMedals[3] = {"diyiming.png", "dierming.png", "disanming.png"};

// Gives null for a kind without a key, for a reply not kept and for one of another type. Fetch it
// anew for each use and do not store it: Ranking::responseCallBack takes the kept reply out when a
// newer one arrives.
const OrderQueryResponse* keptReply(int kind) {
    const char* key = RankingWorldList::cacheKey(kind);
    if (!*key)
        return nullptr;
    return dynamic_cast<const OrderQueryResponse*>(Service::shareService()->findResponseInStack(key));
}
}  // namespace

const char* RankingWorldList::cacheKey(int kind) {
    switch (kind) {
        case 1: return "fightRankingResponse";
        case 2: return "achievementRankingResponse";
        case 3: return "answerRankingResponse";
        default: return "";
    }
}

bool RankingWorldList::initList(int id, int listKind, const std::string& scoreCaption) {
    kind = listKind;
    caption = scoreCaption;
    // kind and caption are set before this point because entryCount and buildRow depend on them
    // once rows are made.
    initRows(id, kFile, kSheets, "zj_ScrollView", "Panel", touchprio::kFrontLayout);
    resetUI();
    return true;
}

int RankingWorldList::entryCount() const {
    const OrderQueryResponse* reply = keptReply(kind);
    return reply ? static_cast<int>(reply->roles.size()) : 0;
}

void RankingWorldList::buildRow(int index) {
    const OrderQueryResponse* reply = keptReply(kind);
    // A null role is counted by entryCount but gets no row, and those after it keep their index:
    // in A, null, C the role C is still index 2.
    if (!reply || index < 0 || index >= static_cast<int>(reply->roles.size()) || !reply->roles[index])
        return;
    const OrderRoleInfo& entry = *reply->roles[index];
    const std::string key = std::to_string(entry.buttonNo);
    KPComponent* row = cloneRow(key);
    if (!row)
        return;
    // Before the buttons are renamed: the name is cut at the add button's edge.
    setRowName(row, "title", entry.roleName, "addButton");
    bindRowButton(row, "Panel_14", "button_" + key, entry.roleId, ENGINE_CALLFUNC_O(RankingRows::onLookOver));
    // The shared layout carries two look-over widgets. This list binds Panel_14 and hides Button;
    // the friends' list does the opposite.
    if (KPComponent* other = rowPart(row, "Button"))
        other->setVisible(false);
    if (KPComponent* add = rowPart(row, "addButton")) {
        // The player's own row is known by role name, friends by role id. Both lose the add
        // button, and a friend gets the mark in its place.
        if (entry.roleName == RoleInfoManager::getRoleName()) {
            add->setVisible(false);
        } else if (rankorder::isFriend(entry.roleId)) {
            add->setVisible(false);
            // A pack without the mark's frame leaves the place empty rather than failing the row.
            KPImageView* mark = KPImageView::createWithFrameName("haojiyoudizhuo.png");
            if (mark && add->getParent()) {
                // The button's position is relative to its parent, so the mark has to be added to
                // that same parent to land on the same spot.
                mark->setPosition(add->getPosition());
                add->getParent()->addChild(mark, add->getZOrder());
            }
        } else {
            bindGatedButton(row, "addButton", "addbutton_" + entry.roleId, entry.roleName,
                            ENGINE_CALLFUNC_O(RankingRows::onAddFriend), addGate);
        }
    }
    setPlace(row, index, "place_Label", "place_Image", kMedals);
    if (!caption.empty())
        setRowText(row, "Label_79_0", caption);
    setRowText(row, "score", std::to_string(entry.score));
    setHead(row, "headPanel", entry.roleType);
    placeRow(row, index);
}

bool RankingFriendList::initList(int id, rankorder::Score listScore, const std::string& scoreCaption) {
    score = listScore;
    caption = scoreCaption;
    initRows(id, kFile, kSheets, "zj_ScrollView", "Panel", touchprio::kFrontLayout);
    // Sorted by the score set above, which buildRow later prints as well, so order and numbers
    // agree. The own index is not wanted here: Ranking::friendRanking makes the same call to get
    // the place.
    entries = rankorder::friendsWithPlayer(rankorder::allFriends(), rankorder::ownRecord(), score, nullptr);
    resetUI();
    return true;
}

void RankingFriendList::buildRow(int index) {
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    const FriendInfo& entry = entries[index];
    KPComponent* row = cloneRow(entry.roleId);
    if (!row)
        return;
    // Before the buttons are renamed: the name is cut at the add button's edge.
    setRowName(row, "title", entry.roleName, "addButton");
    bindRowButton(row, "Button", "button_" + entry.roleId, entry.roleId, ENGINE_CALLFUNC_O(RankingRows::onLookOver));
    if (KPComponent* other = rowPart(row, "Panel_14"))
        other->setVisible(false);
    // Everyone in this list is a friend or the player, so no row offers to add.
    if (KPComponent* add = rowPart(row, "addButton"))
        add->setVisible(false);
    setPlace(row, index, "place_Label", "place_Image", kMedals);
    if (!caption.empty())
        setRowText(row, "Label_79_0", caption);
    setRowText(row, "score", std::to_string(rankorder::scoreOf(entry, score)));
    setHead(row, "headPanel", entry.roleType);
    placeRow(row, index);
}
