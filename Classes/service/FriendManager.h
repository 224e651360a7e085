#pragma once

#include <string>
#include <vector>

struct FriendInfo;
struct FriendListNotify;

// Answers questions about the player's friends from the list cached under "FriendListNotify" and
// applies the server's change pushes to it. No state of its own: every call reads the cache afresh.
class FriendManager {
public:
    static constexpr const char* kListKey = "FriendListNotify";
    static constexpr int kMaxFriends = 100;

    // Pointers into the cached list, in list order; empty without a cached list. They live until
    // the next full list or change push: a screen that keeps friends keeps copies.
    static std::vector<FriendInfo*> getAllFriend();
    // Copies of the cached friends, in list order.
    static std::vector<FriendInfo> copyAllFriend();
    static FriendInfo* findFriendById(const std::string& roleId);
    static bool isMyFriend(const std::string& roleName);
    static bool isOnLine(const std::string& roleId);

    // A known role id is an update, never a second record (a repeated push must not duplicate a
    // friend). Without a cached list one is started.
    static void addFriend(const FriendInfo& record);
    // Copies the shown fields onto the cached friend of that id; adds it when there is none.
    static void updateFriend(const FriendInfo& record);
    // Removes every cached friend of the record's id.
    static void delFriend(const FriendInfo& record);
    // The first five fields (id, name, online state, text, role type); the scores stay.
    static void copyTo(const FriendInfo& from, FriendInfo& to);

    // Applies one change push entry by its change kind (1 add, 2 delete, 3 update; others
    // nothing).
    static void applyChange(const FriendInfo& record);

    // Drops the cached friend list and the friend pages' cached replies (requests, search,
    // recommendations): the next account must not see this one's friends.
    static void clearCaches();

    FriendManager() = delete;

private:
    static FriendListNotify* cachedList(bool create);
};
