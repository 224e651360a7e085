/*
 * Shows incoming friend requests and sends the player's answers. The list lives in the service's
 * response cache, not in the page: a list reply replaces it, a confirmed refusal removes entries
 * from it, and both then call rebuild. That restarts the rows from index 0, and appendTimer adds
 * them in batches, using nextIndex to remember where to go on and appending to know whether the
 * timer is scheduled.
 */
#include "gameComponet/ui/layer/ApplyFriend.h"

#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/Head.h"
#include "net/messages/FriendChatMessages.h"
#include "service/Service.h"

namespace {

// Null when nothing is cached under the key or the cached body is of another type; callers check
// for it.
GetApplyFriendListResponse* cachedRequests() {
    return dynamic_cast<GetApplyFriendListResponse*>(Service::shareService()->findResponseInStack(ApplyFriend::kApplyKey));
}

}  // namespace

const ScreenDeclaration* ApplyFriend::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "friendRoom/applyfriend.json";
        d.touchPriority = touchprio::kOverlay;
        return d;
    }();
    return &declared;
}

ApplyFriend* ApplyFriend::create(int sceneId) {
    auto* page = new ApplyFriend();
    return engine::autoreleasedIfInitialised(page, page->init() && page->initLayer(sceneId));
}

ApplyFriend::~ApplyFriend() {
    Service* service = Service::shareService();
    // Withdraws the page as listener before it is gone, so a late answer cannot reach it.
    service->unRegisterAllResponse(this);
    service->removeResponseFromStack(kApplyKey);
}

bool ApplyFriend::initLayer(int id) {
    buildPage(id);
    Service* service = Service::shareService();
    service->sendApplyListRequest();
    service->regiseterResponse(GetApplyFriendListResponse::kNumber, this, false);
    service->regiseterResponse(RefuseFriendResponse::kNumber, this, false);
    service->regiseterResponse(AgreeFriendResponse::kNumber, this, false);
    return true;
}

void ApplyFriend::removeApplyUser(const std::string& roleId) {
    GetApplyFriendListResponse* requests = cachedRequests();
    if (!requests)
        return;
    // Goes from the end because erasing shifts later entries down. With 3 entries i takes 2, 1, 0,
    // and with none the test fails before the unsigned index can wrap. Null records are swept out
    // along the way.
    for (std::size_t i = requests->friends.size(); i-- > 0;) {
        const FriendInfo* record = requests->friends[i];
        if (!record || record->roleId == roleId)
            requests->friends.erase(i);
    }
}

void ApplyFriend::responseCallBack(Head* head, IMsgBody* body) {
    if (!head || !body)
        return;
    switch (head->msgNumber) {
        case GetApplyFriendListResponse::kNumber: {
            if (!dynamic_cast<GetApplyFriendListResponse*>(body))
                return;
            Service* service = Service::shareService();
            // If this body is already the cached one, removing it first would drop the object that
            // rebuild is about to read.
            if (service->findResponseInStack(kApplyKey) != body) {
                service->removeResponseFromStack(kApplyKey);
                service->pushResponseToStack(kApplyKey, body);
            }
            rebuild();
            break;
        }
        case RefuseFriendResponse::kNumber: {
            auto* refused = dynamic_cast<RefuseFriendResponse*>(body);
            // A refusal for a list this page never received (an earlier page's) changes nothing.
            if (!refused || !cachedRequests())
                return;
            // The cached list is changed first, since rebuild draws from it.
            removeApplyUser(refused->roleId);
            rebuild();
            break;
        }
        default:
            // The agreement leaves the row until the next list.
            break;
    }
}

void ApplyFriend::rebuild() {
    // Stops a batch run still in progress and starts again at 0; otherwise the next pass would
    // carry on at an index meant for the old list.
    unschedule(ENGINE_SCHEDULE(ApplyFriend::appendTimer));
    appending = false;
    nextIndex = 0;
    removeRows();
    if (list)
        savedOffset = list->getOffset();
    resetUI();
}

void ApplyFriend::resetUI() {
    if (list)
        list->resetScrollSize();
    // The first batch is built at once, without waiting for a timer tick.
    appendTimer(0.f);
}

// Adds up to kRowsPerPass rows per call. With 45 valid records the direct call builds 20 and
// schedules the timer, the next pass builds 20, and the third builds 5 and unschedules it.
void ApplyFriend::appendTimer(float) {
    GetApplyFriendListResponse* requests = cachedRequests();
    // Without a list or cached requests there is nothing to continue, so the timer is stopped
    // instead of running idle.
    if (!ui || !list || !requests) {
        unschedule(ENGINE_SCHEDULE(ApplyFriend::appendTimer));
        appending = false;
        return;
    }
    int built = 0;
    for (; nextIndex < requests->friends.size() && built < kRowsPerPass; ++nextIndex) {
        const FriendInfo* player = requests->friends[nextIndex];
        if (player && addRow({"nameLabel", "statusLabel", "headPanel", "acceptButton"}, *player, nextIndex,
                             {{"statePanel", "look_", ENGINE_CALLFUNC_O(ApplyFriend::onLookOver)},
                              {"acceptButton", "accept_", ENGINE_CALLFUNC_O(ApplyFriend::onAcceptButtonClicked)},
                              {"refuseButton", "refuse_", ENGINE_CALLFUNC_O(ApplyFriend::onRefuseButtonClicked)}}))
            ++built;
    }
    list->setOffset(savedOffset);
    const bool more = nextIndex < requests->friends.size();
    // The flag mirrors the schedule, so the timer is neither scheduled twice nor cancelled when it
    // was not running.
    if (more && !appending) {
        schedule(ENGINE_SCHEDULE(ApplyFriend::appendTimer));
        appending = true;
    } else if (!more && appending) {
        unschedule(ENGINE_SCHEDULE(ApplyFriend::appendTimer));
        appending = false;
    }
}

void ApplyFriend::onAcceptButtonClicked(engine::Ref* sender) {
    const std::string roleId = friendrows::tappedRole(sender, dragging);
    if (roleId.empty())
        return;
    Service::shareService()->agreeFriendRequest(roleId);
}

// Only sends the refusal; the row goes when the server's RefuseFriendResponse arrives.
void ApplyFriend::onRefuseButtonClicked(engine::Ref* sender) {
    const std::string roleId = friendrows::tappedRole(sender, dragging);
    if (roleId.empty())
        return;
    Service::shareService()->refuseFriendRequest(roleId);
}
