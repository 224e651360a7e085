#pragma once

#include <string>

#include "net/messages/RoleItemMessages.h"
#include "net/messages/TollgateMessages.h"

// The tollgate progress parked for guest play; told apart from a server's push by its type,
// so guest results are copied only into a list that guest play owns.
struct GuestGuanKaInfoNotify : GuanKaInfoNotify {};

// What the rest of the game reads of the local save after start-up, and the offline replies
// that let guest play run without a server.
class UserData {
public:
    UserData() = default;
    ~UserData();
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // Builds the offline bodies and parks them in the reply cache.
    void init();
    // Parks a fresh offline role, an empty bag and a copy of the guest results under
    // "ROLE_INFO", "ItemsInfoNotify" and "GuanKaInfoNotify", replacing what is there.
    void seedReplyCache();
    // Copies the record's results into the parked guest progress, when that is still parked.
    void copyResultsToGuestReplies() const;

    // The guest's tollgate results. Owned by the record for the whole run: the cache holds a
    // copy, so a server push that replaces the cached list cannot free these.
    GuanKaInfoNotify* guanKaNotify = nullptr;
    // The offline role and bag most recently parked; the reply cache owns them (and may have
    // replaced them since), so they are not to be used after seeding.
    RoleInfoNotify* roleNotify = nullptr;
    ItemsInfoNotify* itemsNotify = nullptr;

    std::string account;
    std::string serverId;
    std::string password;
    std::string teachIds;
    int musicVolume = 0;
};
