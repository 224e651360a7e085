#include "gameComponet/ui/layer/AddFriend.h"

#include "app/GameEvents.h"
#include "gameComponet/ui/layer/DrawnRows.h"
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
    fields.detach();
    Service* service = Service::shareService();
    service->unRegisterAllResponse(this);
    service->removeResponseFromStack(kSearchKey);
}

bool AddFriend::initLayer(int id) {
    sceneId = id;
    mode = 1;
    buildDeclared(sceneId);
    ui = getUILayer();
    list = find<KPScrollView>("ScrollView");
    if (list) {
        list->setClipAble(true);
        list->registerMoveEnvent(this, ENGINE_CALLFUNC_O(AddFriend::onScrollMoved));
        list->registerTouchEndEvent(this, ENGINE_CALLFUNC_O(AddFriend::onScrollEnd));
    }
    if (KPComponent* row = findOptional<KPComponent>("addFriendPanel"))
        row->setVisible(false);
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
    showBusy();
    return true;
}

void AddFriend::showBusy() {
    if (LoadLayer* busy = LoadLayer::create(sceneId))
        addChild(busy, kBusyZ);
}

void AddFriend::removeRows() {
    drawnrows::clear(ui, boundNames, rows);
}

void AddFriend::resetUI() {
    if (!ui || !list)
        return;
    removeRows();
    auto* shown = dynamic_cast<FriendListBody*>(
        Service::shareService()->findResponseInStack(mode == 1 ? kRecommendKey : kSearchKey));
    list->resetScrollSize();
    KPComponent* templ = findOptional<KPComponent>("addFriendPanel");
    KPComponent* next = findOptional<KPComponent>("temp_Panel");
    if (!templ)
        return;
    templ->setVisible(false);
    if (next)
        next->setVisible(false);
    if (!shown)
        return;
    const engine::Vec2 step = next ? next->getOriginalPosition() - templ->getOriginalPosition() : engine::Vec2();
    std::size_t i = 0;
    for (const FriendInfo* player : shown->friends) {
        if (!player)
            continue;
        KPComponent* row = friendrows::placeRow(templ, list, {"Label_name", "Label_space", "Panel_head"}, *player,
                                                templ->getOriginalPosition() + step * static_cast<float>(i));
        if (!row)
            continue;
        rows.push_back(row);
        if (friendrows::bindButton(ui, list, row, "statePanel", "look_", *player, this,
                                   ENGINE_CALLFUNC_O(AddFriend::onLookOver)))
            boundNames.push_back("look_" + player->roleId);
        if (friendrows::bindButton(ui, list, row, "addButton", "send_", *player, this,
                                   ENGINE_CALLFUNC_O(AddFriend::onAddButtonClicked)))
            boundNames.push_back("send_" + player->roleId);
        ++i;
    }
}

void AddFriend::responseCallBack(Head* head, IMsgBody* body) {
    if (!head || !body)
        return;
    if (head->msgNumber == SearchFriendResponse::kNumber && dynamic_cast<SearchFriendResponse*>(body)) {
        keep(kSearchKey, body);
        if (title)
            title->setText("搜索结果");
        mode = 0;
        resetUI();
        GameEvents::fire(GameEvents::LoadClose{});
    } else if (head->msgNumber == RecommendFriendResponse::kNumber && dynamic_cast<RecommendFriendResponse*>(body)) {
        keep(kRecommendKey, body);
        resetUI();
        GameEvents::fire(GameEvents::LoadClose{});
    }
}

void AddFriend::onSearch(engine::Ref*) {
    if (dragging)
        return;
    const std::string text = field ? field->getStringValue() : std::string();
    if (text.empty()) {
        GameEvents::fire(GameEvents::TipInfo{GameEvents::TipInfo::kModal, "没有ID，臣妾搜不到啊！"});
        return;
    }
    Service::shareService()->searchFriendRequest(text);
    showBusy();
}

void AddFriend::onPressed(engine::Ref*) { dragging = false; }
void AddFriend::onScrollMoved(engine::Ref*) { dragging = true; }
void AddFriend::onScrollEnd(engine::Ref*) { dragging = false; }

void AddFriend::onLookOver(engine::Ref* sender) {
    const std::string roleId = friendrows::tappedRole(sender, dragging);
    if (roleId.empty())
        return;
    Service::shareService()->sendRoleInfoQueryRequest(roleId);
}

void AddFriend::onAddButtonClicked(engine::Ref* sender) {
    auto* button = dynamic_cast<KPComponent*>(sender);
    if (dragging || !button || button->userTexts.size() < 2)
        return;
    if (FriendManager::getAllFriend().size() >= static_cast<std::size_t>(FriendManager::kMaxFriends)) {
        GameEvents::fire(GameEvents::TipInfo{GameEvents::TipInfo::kModal, "您的好友个数已达上限，无法继续添加好友！"});
        return;
    }
    const std::string& name = button->userTexts[1];
    if (name == RoleInfoManager::getRoleName()) {
        GameEvents::fire(GameEvents::TipInfo{GameEvents::TipInfo::kToast, "不能添加自己为好友"});
        return;
    }
    Service::shareService()->addFriendRequest(name);
}
