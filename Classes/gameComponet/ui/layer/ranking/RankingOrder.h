#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "net/messages/FriendChatMessages.h"

// The order of the rankings the client computes itself (the friends' rankings of the ranking
// window and the free-mode friends list), and the own place in them. The window's place and the
// list's rows use the same rule, so the place shown is the row the player finds.
namespace rankorder {

// Which score a friends' ranking orders by; kAnswer also puts fewer answered questions first on
// equal scores.
enum class Score { kFight, kAchievement, kAnswer };

// The exchange order the game has always used: for each i, for each j from i on, exchange when
// the entry at i ranks below the one at j. Equal entries are never exchanged directly, so their
// final order is this procedure's (not a stable sort's).
template <class T, class Below>
void exchangeSort(std::vector<T>& entries, Below below) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i; j < entries.size(); ++j)
            if (below(entries[i], entries[j]))
                std::swap(entries[i], entries[j]);
}

int scoreOf(const FriendInfo& info, Score score);
// a ranks below b.
bool ranksBelow(const FriendInfo& a, const FriendInfo& b, Score score);

// The friends' records followed by the player's own, sorted. ownIndex gets the own record's
// place (0-based) in the result.
std::vector<FriendInfo> friendsWithPlayer(const std::vector<FriendInfo>& friends, const FriendInfo& own,
                                          Score score, std::size_t* ownIndex);

// The player's own record from the role (empty fields when there is no role yet).
FriendInfo ownRecord();

// The friend list the rankings read, as copies (FriendManager's cached list).
std::vector<FriendInfo> allFriends();
bool isFriend(const std::string& roleId);

// The own place text: "未获得排名" for a negative place, else its number.
std::string placeText(int place);

// Forgets the kept ranking replies (at logout: the next player must not see them).
void clearCaches();

}  // namespace rankorder
