/*
 * Works on the friend list that Service keeps among its stored responses, so a full list from the
 * server and single changes end up in the same object. Lookups go through getAllFriend, which
 * skips empty slots, and changes enter through applyChange, which picks the add, delete or update
 * path. Only adding a friend creates a list where none is cached; reading and deleting leave the
 * cache as it is.
 */
#include "service/FriendManager.h"

#include "net/messages/FriendChatMessages.h"
#include "service/Service.h"

FriendListNotify* FriendManager::cachedList(bool create) {
    Service* service = Service::shareService();
    // The cast also yields null when the object under the key is of another type, which is then
    // treated as no list.
    auto* list = dynamic_cast<FriendListNotify*>(service->findResponseInStack(kListKey));
    if (list || !create)
        return list;
    // A change push before any full list (or something else parked under the key) starts a list.
    service->removeResponseFromStack(kListKey);
    list = new FriendListNotify();
    service->pushResponseToStack(kListKey, list);
    return list;
}

std::vector<FriendInfo*> FriendManager::getAllFriend() {
    std::vector<FriendInfo*> friends;
    if (FriendListNotify* list = cachedList(false))
        for (FriendInfo* record : list->friends)
            if (record)
                friends.push_back(record);
    return friends;
}

std::vector<FriendInfo> FriendManager::copyAllFriend() {
    std::vector<FriendInfo> copies;
    for (FriendInfo* record : getAllFriend()) copies.push_back(*record);
    return copies;
}

FriendInfo* FriendManager::findFriendById(const std::string& roleId) {
    for (FriendInfo* record : getAllFriend())
        if (record->roleId == roleId)
            return record;
    return nullptr;
}

bool FriendManager::isMyFriend(const std::string& roleName) {
    // Matches the display name, unlike the other lookups, which go by role id.
    for (FriendInfo* record : getAllFriend())
        if (record->roleName == roleName)
            return true;
    return false;
}

bool FriendManager::isOnLine(const std::string& roleId) {
    const FriendInfo* record = findFriendById(roleId);
    // Someone who is not in the list counts as offline.
    return record && record->online == 1;
}

void FriendManager::copyTo(const FriendInfo& from, FriendInfo& to) {
    to.roleId = from.roleId;
    to.roleName = from.roleName;
    to.online = from.online;
    to.text = from.text;
    to.roleType = from.roleType;
}

void FriendManager::addFriend(const FriendInfo& record) {
    if (FriendInfo* known = findFriendById(record.roleId)) {
        // Overwrites the cached record in place, so its position in the list and the fields copyTo
        // leaves out are kept.
        copyTo(record, *known);
        return;
    }
    auto* added = new FriendInfo();
    copyTo(record, *added);
    cachedList(true)->friends.push_back(added);
}

void FriendManager::updateFriend(const FriendInfo& record) {
    if (FriendInfo* known = findFriendById(record.roleId))
        copyTo(record, *known);
    else
        addFriend(record);
}

void FriendManager::delFriend(const FriendInfo& record) {
    FriendListNotify* list = cachedList(false);
    if (!list)
        return;
    // Walks backwards so that an erase moves only entries already visited: after erasing index 1
    // of three, index 0 is next and nothing is skipped. The test comes before the decrement, so an
    // empty list ends at once. Empty slots are cleared out along the way.
    for (std::size_t i = list->friends.size(); i-- > 0;) {
        const FriendInfo* cached = list->friends[i];
        if (!cached || cached->roleId == record.roleId)
            list->friends.erase(i);
    }
}

void FriendManager::applyChange(const FriendInfo& record) {
    switch (record.changeKind) {
        case 1:
            addFriend(record);
            break;
        case 2:
            delFriend(record);
            break;
        case 3:
            updateFriend(record);
            break;
        default:
            break;
    }
}

void FriendManager::clearCaches() {
    Service* service = Service::shareService();
    for (const char* key : {kListKey, "GetApplyFriendListResponse", "SearchFriendResponse", "RecommendFriendResponse"})
        service->removeResponseFromStack(key);
}
