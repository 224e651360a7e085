#include "app/UserData.h"

#include "service/Service.h"

namespace {

const char* const kTollgateKey = "GuanKaInfoNotify";
const char* const kRoleKey = "ROLE_INFO";
const char* const kBagKey = "ItemsInfoNotify";

// Replaces whatever the cache holds under the key; the cache owns the body afterwards.
void park(const char* key, IMsgBody* body) {
    // The look-up after the push tells whether the cache kept the body. One it did not keep is
    // deleted here, so callers must not use the pointer after parking it.
    Service* service = Service::shareService();
    service->removeResponseFromStack(key);
    service->pushResponseToStack(key, body);
    if (service->findResponseInStack(key) != body)
        delete body;
}

GuanKa* copyOf(const GuanKa& record) {
    GuanKa* copy = new GuanKa();
    copy->bigIndex = record.bigIndex;
    copy->smallIndex = record.smallIndex;
    copy->score = record.score;
    copy->money = record.money;
    copy->star = record.star;
    return copy;
}

}  // namespace

UserData::~UserData() {
    delete guanKaNotify;
}

void UserData::init() {
    // A second init keeps the results collected so far and only parks fresh replies.
    if (guanKaNotify == nullptr)
        guanKaNotify = new GuanKaInfoNotify();
    seedReplyCache();
}

void UserData::seedReplyCache() {
    if (guanKaNotify == nullptr)
        guanKaNotify = new GuanKaInfoNotify();

    GuestGuanKaInfoNotify* progress = new GuestGuanKaInfoNotify();
    for (const GuanKa* record : guanKaNotify->guanKas) progress->guanKas.push_back(copyOf(*record));

    roleNotify = new RoleInfoNotify();
    RoleInfo* role = new RoleInfo();
    role->roleId = "0";
    role->roleName = "体验用户";
    role->roleType = 1;
    roleNotify->roleInfo.reset(role);

    itemsNotify = new ItemsInfoNotify();

    park(kTollgateKey, progress);
    park(kRoleKey, roleNotify);
    park(kBagKey, itemsNotify);
}

void UserData::copyResultsToGuestReplies() const {
    if (guanKaNotify == nullptr)
        return;
    auto* progress =
        dynamic_cast<GuestGuanKaInfoNotify*>(Service::shareService()->findResponseInStack(kTollgateKey));
    if (progress == nullptr)
        return;
    for (const GuanKa* record : guanKaNotify->guanKas) {
        bool found = false;
        for (GuanKa* parked : progress->guanKas) {
            // A parked 2:3 with score 60 takes over the record's 80 and its stars; if 2:3 is not
            // parked, a copy is appended. Entries found only in the parked list stay as they are.
            if (parked->bigIndex == record->bigIndex && parked->smallIndex == record->smallIndex) {
                parked->score = record->score;
                parked->star = record->star;
                found = true;
                break;
            }
        }
        if (!found)
            progress->guanKas.push_back(copyOf(*record));
    }
}
