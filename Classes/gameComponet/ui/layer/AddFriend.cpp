/*
 * Runs the page for finding new friends. Opening it requests recommended players, and a search
 * requests players matching the typed text; either reply is put in the service's response cache
 * and resetUI draws rows from there. The mode field decides which of the two cached lists is
 * drawn, so it has to be set before resetUI runs. Row buttons lead to a look at the player or to a
 * friend request by name.
 */
#include "gameComponet/ui/layer/AddFriend.h"

#include "app/GameEvents.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "net/Head.h"
#include "net/messages/FriendChatMessages.h"
#include "service/FriendManager.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {

const int kRecommendCount = 10;

// Replaces what the cache holds under the key with the body (the cache owns it then).
void keep(const char* key, IMsgBody* body) {
    Service* service = Service::shareService();
    // A body already cached under this key must not go through the removal below, which would drop
    // the very object about to be stored.
    if (service->findResponseInStack(key) == body)
        return;
    service->removeResponseFromStack(key);
    service->pushResponseToStack(key, body);
}

}  // namespace

const ScreenDeclaration* AddFriend::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "friendRoom/addfriend.json";
        d.touchPriority = touchprio::kOverlay;
        d.handlers = {released("searchIDButton", &AddFriend::onSearch), pressed("searchIDButton", &AddFriend::onPressed)};
        return d;
    }();
    return &declared;
}

AddFriend* AddFriend::create(int sceneId) {
    auto* page = new AddFriend();
    return engine::autoreleasedIfInitialised(page, page->init() && page->initLayer(sceneId));
}

AddFriend::~AddFriend() {
    // The text fields are detached and the listener withdrawn while the page is still whole. Only
    // the search reply leaves the cache; the recommended list stays under its own key.
    fields.detach();
    Service* service = Service::shareService();
    service->unRegisterAllResponse(this);
    service->removeResponseFromStack(kSearchKey);
}

bool AddFriend::initLayer(int id) {
    mode = 1;
    buildPage(id);
    TextFieldGroup::Style style;
    style.fontSize = 20;
    style.red = 153;
    style.green = 151;
    style.blue = 151;
    style.alignment = 0;
    field = fields.add(ui, "IDTextField", style);
    title = find<KPLabel>("tuijian_Label");

    Service* service = Service::shareService();
    service->sendRecommendFriendRequest(kRecommendCount);
    service->regiseterResponse(SearchFriendResponse::kNumber, this, false);
    service->regiseterResponse(RecommendFriendResponse::kNumber, this, false);
    // The overlay covers the wait for the recommended list; responseCallBack fires LoadClose when
    // a reply has been handled.
    showBusy();
    return true;
}

void AddFriend::showBusy() {
    if (LoadLayer* busy = LoadLayer::create(sceneId))
        addChild(busy, kBusyZ);
}

void AddFriend::resetUI() {
    removeRows();
    if (list)
        list->resetScrollSize();
    // Both replies are read through their common FriendListBody, so one loop serves both modes.
    // With nothing cached for the current mode, the list simply stays empty.
    auto* shown = dynamic_cast<FriendListBody*>(
        Service::shareService()->findResponseInStack(mode == 1 ? kRecommendKey : kSearchKey));
    if (!shown)
        return;
    std::size_t i = 0;
    for (const FriendInfo* player : shown->friends)
        if (player && addRow({"Label_name", "Label_space", "Panel_head", "addButton"}, *player, i,
                             {{"statePanel", "look_", ENGINE_CALLFUNC_O(AddFriend::onLookOver)},
                              {"addButton", "send_", ENGINE_CALLFUNC_O(AddFriend::onAddButtonClicked)}}))
            ++i;
}

void AddFriend::responseCallBack(Head* head, IMsgBody* body) {
    if (!head)
        return;
    if (!body) {
        // A reply that could not be read still ends the wait; the rows shown stay.
        GameEvents::fire(GameEvents::LoadClose{});
        return;
    }
    if (head->msgNumber == SearchFriendResponse::kNumber && dynamic_cast<SearchFriendResponse*>(body)) {
        // The body is cached and the mode switched before resetUI, which reads both.
        keep(kSearchKey, body);
        if (title)
            title->setText("搜索结果");
        mode = 0;
        resetUI();
        GameEvents::fire(GameEvents::LoadClose{});
    } else if (head->msgNumber == RecommendFriendResponse::kNumber && dynamic_cast<RecommendFriendResponse*>(body)) {
        // The mode is left alone: if this list arrives after a search result, it is stored but the
        // search result stays on screen.
        keep(kRecommendKey, body);
        resetUI();
        GameEvents::fire(GameEvents::LoadClose{});
    }
}

void AddFriend::onSearch(engine::Ref*) {
    if (dragging)
        return;
    // A missing field is treated like an empty one: the player gets a tip and no request is sent.
    const std::string text = field ? field->getStringValue() : std::string();
    if (text.empty()) {
        GameEvents::fire(GameEvents::TipInfo{GameEvents::TipInfo::kModal, "没有ID，臣妾搜不到啊！"});
        return;
    }
    Service::shareService()->searchFriendRequest(text);
    showBusy();
}

// Forgets an earlier drag, so only movement after this press can cancel the tap.
void AddFriend::onPressed(engine::Ref*) { dragging = false; }

void AddFriend::onAddButtonClicked(engine::Ref* sender) {
    auto* button = dynamic_cast<KPComponent*>(sender);
    // The name is the second of the button's texts, so fewer than two means there is nobody to
    // ask.
    if (dragging || !button || button->userTexts.size() < 2)
        return;
    // Being exactly at the limit already refuses, since one more friend would exceed it.
    if (FriendManager::getAllFriend().size() >= static_cast<std::size_t>(FriendManager::kMaxFriends)) {
        GameEvents::fire(GameEvents::TipInfo{GameEvents::TipInfo::kModal, "您的好友个数已达上限，无法继续添加好友！"});
        return;
    }
    const std::string& name = button->userTexts[1];
    if (name == RoleInfoManager::getRoleName()) {
        GameEvents::fire(GameEvents::TipInfo{GameEvents::TipInfo::kToast, "不能添加自己为好友"});
        return;
    }
    // Asked last, so taps turned away by the checks above never reach the gate.
    if (!takeGate(sender))
        return;
    Service::shareService()->addFriendRequest(name);
}
