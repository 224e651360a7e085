/*
 * Answers questions about the player's friends by walking the cached friend list afresh on each
 * call, so a newly pushed list counts at once.
 */
#include "scenes/DuelFriends.h"

#include "net/messages/FriendChatMessages.h"
#include "service/Service.h"

namespace duelfriends {

namespace {
// Null when the cache has no such reply.
FriendListNotify* cached() {
    return dynamic_cast<FriendListNotify*>(Service::shareService()->findResponseInStack("FriendListNotify"));
}
}  // namespace

// Null entries are dropped here, so the lookups below need no check. The pointers are bare and
// keep nothing alive.
std::vector<FriendInfo*> all() {
    std::vector<FriendInfo*> out;
    if (FriendListNotify* list = cached())
        for (FriendInfo* info : list->friends)
            if (info)
                out.push_back(info);
    return out;
}

FriendInfo* findById(const std::string& roleId) {
    for (FriendInfo* info : all())
        if (info->roleId == roleId)
            return info;
    return nullptr;
}

bool isOnline(const std::string& roleId) {
    FriendInfo* info = findById(roleId);
    return info && info->online == 1;
}

bool isFriendNamed(const std::string& roleName) {
    for (FriendInfo* info : all())
        if (info->roleName == roleName)
            return true;
    return false;
}

}  // namespace duelfriends
