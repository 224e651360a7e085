/*
 * Holds the ordering rules that the ranking window and its lists share. friendsWithPlayer puts the
 * player's own record among the friends, sorts them by ranksBelow and can report where the player
 * ended up. The window calls it for the place and the friends' list for the rows, so both must
 * pass the same score.
 */
#include "gameComponet/ui/layer/ranking/RankingOrder.h"

#include "service/FriendManager.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace rankorder {

int scoreOf(const FriendInfo& info, Score score) {
    switch (score) {
        case Score::kFight: return info.fightScore;
        case Score::kAchievement: return info.achievementScore;
        case Score::kAnswer: return info.answerScore;
    }
    return 0;
}

// Only the answer ranking breaks ties: with 50 points each, a role with 10 answers ranks below one
// with 8. In the other two, equal scores rank neither below the other.
bool ranksBelow(const FriendInfo& a, const FriendInfo& b, Score score) {
    const int sa = scoreOf(a, score), sb = scoreOf(b, score);
    if (sa != sb)
        return sa < sb;
    return score == Score::kAnswer && a.answerCount > b.answerCount;
}

std::vector<FriendInfo> friendsWithPlayer(const std::vector<FriendInfo>& friends, const FriendInfo& own,
                                          Score score, std::size_t* ownIndex) {
    // The own record is told apart by a marker in a field no ranking reads, not by its name: a
    // friend's record can never take its place.
    std::vector<std::pair<FriendInfo, bool>> entries;
    entries.reserve(friends.size() + 1);
    for (const FriendInfo& f : friends)
        entries.emplace_back(f, false);
    entries.emplace_back(own, true);
    exchangeSort(entries, [score](const std::pair<FriendInfo, bool>& a, const std::pair<FriendInfo, bool>& b) {
        return ranksBelow(a.first, b.first, score);
    });
    std::vector<FriendInfo> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Exactly one entry carries the marker, so the index is written once. Without friends the
        // result is the player alone at index 0.
        if (entries[i].second && ownIndex)
            *ownIndex = i;
        sorted.push_back(entries[i].first);
    }
    return sorted;
}

FriendInfo ownRecord() {
    FriendInfo own;
    own.roleName = RoleInfoManager::getRoleName();
    own.roleId = RoleInfoManager::getRoleId();
    own.roleType = RoleInfoManager::getRoleType();
    own.fightScore = RoleInfoManager::getFightScore();
    own.achievementScore = RoleInfoManager::getAchievementScore();
    own.answerScore = RoleInfoManager::getAnswerScore();
    own.answerCount = RoleInfoManager::getAnswerCount();
    return own;
}

std::vector<FriendInfo> allFriends() { return FriendManager::copyAllFriend(); }

// Takes the friend list afresh on each call, so a row built later sees friends added since.
bool isFriend(const std::string& roleId) {
    for (const FriendInfo& f : allFriends())
        if (f.roleId == roleId)
            return true;
    return false;
}

// Only a negative place gives the unranked text; 0 is printed as a number.
std::string placeText(int place) { return place < 0 ? std::string("未获得排名") : std::to_string(place); }

// Once the keys are gone, a world tab asks the server again and a world list still shown counts no
// entries.
void clearCaches() {
    Service* service = Service::shareService();
    for (const char* key : {"fightRankingResponse", "achievementRankingResponse", "answerRankingResponse",
                            "CacheInfoQueryResponse"})
        service->removeResponseFromStack(key);
}

}  // namespace rankorder
