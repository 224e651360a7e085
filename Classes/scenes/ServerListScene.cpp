/*
 * Shows the servers as rows in a scroll list and stores the chosen one in GameInfo before going
 * back to the login scene. The list comes from the reply cache or, when that has none, from a
 * request whose answer arrives in httpResponseCallBack; both ways end in resetUI. Each row is a
 * copy of a pattern panel and carries its server's data, which the release handler reads back. A
 * press clears the moved flag and a scroll sets it, so a drag does not choose a server.
 */
#include "scenes/ServerListScene.h"

#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "scenes/ScreenParts.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace {
const char* const kServerListKey = "SERVER_LIST";

// Null for a state outside 0 to 2; the row then keeps the picture its pattern came with.
const char* stateIcon(int state) {
    switch (state) {
        case 0:
            return "fwq-changtong.png";
        case 1:
            return "fwq-yongji.png";
        case 2:
            return "fwq-fanmang.png";
        default:
            return nullptr;
    }
}
}  // namespace

const ScreenDeclaration* ServerListScene::declaration() const {
    // Built on the first call and kept, so the returned pointer stays valid for later calls.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "login/server.json";
        d.background = "login/login_bg.png";
        d.returnBar = returnTo(&ServerListScene::onReturn);
        return d;
    }();
    return &declared;
}

ServerListScene* ServerListScene::create(int sceneId) {
    return created(new ServerListScene(), sceneId);
}

bool ServerListScene::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    highlighted = nullptr;
    moved = false;
    scroll = find<KPScrollView>("ScrollView");
    if (scroll) {
        scroll->registerMoveEnvent(this, ENGINE_CALLFUNC_O(ServerListScene::onMoved));
        // The row patterns are copied for each server, never shown themselves.
        if (auto* first = uifind::required<KPComponent>(scroll, "Panel_1", "ScrollView"))
            first->setVisible(false);
        if (auto* second = uifind::optional<KPComponent>(scroll, "Panel_2"))
            second->setVisible(false);
    }
    Service* service = Service::shareService();
    // The cast also fails when nothing is cached, and both cases lead to a new request.
    if (auto* cached = dynamic_cast<ServerListResponse*>(service->findHttpResponseInStack(kServerListKey))) {
        resetUI(*cached);
    } else {
        // Registered before sending, so the answer finds this scene as its listener. The scene
        // opens with no rows until then.
        service->regiseterHttpResponse(HttpService::TAG_SERVER_LIST, this);
        HttpService::sendGetServerList();
    }
    return true;
}

void ServerListScene::removeRows() {
    // The highlighted button belongs to one of the rows, so the pointer must not outlive them.
    highlighted = nullptr;
    for (KPComponent* row : rows) {
        // The row's name is the key of its handler and has to be read before the row is removed,
        // which may free it.
        if (UILayer* ui = getUILayer())
            ui->removeReleasedRegister(row->getComponentName());
        row->removeFromParentAndCleanup(true);
    }
    rows.clear();
}

void ServerListScene::resetUI(const ServerListResponse& list) {
    UILayer* ui = getUILayer();
    if (!scroll || !ui)
        return;
    // Old rows go first, because a new list can bring the same server ids and so the same
    // component names.
    removeRows();
    scroll->resetScrollSize();
    scroll->setClipAble(true);
    // The second pattern gives only the step between rows.
    KPComponent* first = uifind::required<KPComponent>(scroll, "Panel_1", "ScrollView");
    KPComponent* second = uifind::optional<KPComponent>(scroll, "Panel_2");
    if (!first)
        return;
    first->setVisible(false);
    if (second)
        second->setVisible(false);
    // Usually negative, as rows run downwards: patterns at y 400 and 310 give -90, so the row at
    // index 2 stands at 220. Without a second pattern the step is 0.
    const float step = second ? second->getOriginalPosition().y - first->getOriginalPosition().y : 0.f;
    const std::string chosen = GameInfo::shareGameInfo()->serverId;
    for (std::size_t i = 0; i < list.servers.size(); ++i) {
        const ServerConfigInfo* entry = list.servers[i];
        // The position follows the index, so a skipped entry leaves a gap in the list.
        if (!entry)
            continue;
        KPComponent* row = first->clone();
        if (!row)
            continue;
        row->setVisible(true);
        row->setPosition(first->getOriginalPosition() + engine::Vec2(0, static_cast<float>(i) * step));
        scroll->addChild(row, 0, 0);
        row->setParentScroll(scroll);
        // The server id travels in the name: onSelected cuts the prefix off again, so both must
        // use kRowPrefix.
        const std::string name = std::string(kRowPrefix) + entry->sid;
        row->setName(name);
        // onSelected reads these by index: texts are name then ip, numbers are port then state.
        // Change the order in both places.
        row->userTexts = {entry->name, entry->ip};
        row->userInts = {entry->port, entry->state};
        rows.push_back(row);
        ui->registerReleasedEvent(name, this, ENGINE_CALLFUNC_O(ServerListScene::onSelected));
        ui->registerPressedEvent(name, this, ENGINE_CALLFUNC_O(ServerListScene::onPressed));
        auto* button = uifind::required<KPButton>(row, "ButtonBG", "server row");
        if (button)
            button->setParentScroll(scroll);
        // Only the first row with the stored id is highlighted, and none when no server has been
        // chosen yet.
        if (button && !chosen.empty() && chosen == entry->sid && !highlighted) {
            // Swaps the two pictures of the button, so a second call, as in onPressed, puts them
            // back.
            button->revertNormalAndPressImage();
            highlighted = button;
        }
        if (const char* icon = stateIcon(entry->state))
            if (auto* status = uifind::required<KPImageView>(row, "serverStatus", "server row"))
                status->changeFrameName(icon);
        if (auto* label = uifind::required<KPLabel>(row, "serverLabel", "server row")) {
            label->setFontSize(30);
            label->setText(entry->name);
        }
    }
}

void ServerListScene::httpResponseCallBack(int tag, HttpResponseObject* reply) {
    GameScene::httpResponseCallBack(tag, reply);
    // Null for replies to other requests, which leave the rows as they are.
    ServerListResponse* list = screenparts::keepServerList(tag, reply);
    if (!list)
        return;
    resetUI(*list);
}

void ServerListScene::onPressed(engine::Ref* sender) {
    // Each press starts a new gesture; without this, one scroll would block every later choice.
    moved = false;
    auto* row = dynamic_cast<KPComponent*>(sender);
    KPComponent* button = row ? uifind::required<KPButton>(row, "ButtonBG", "server row") : nullptr;
    // Pressing the highlighted row itself keeps its highlight; pressing another takes it off for
    // good, until the rows are rebuilt.
    if (highlighted && highlighted != button) {
        highlighted->revertNormalAndPressImage();
        highlighted = nullptr;
    }
}

void ServerListScene::onMoved(engine::Ref*) { moved = true; }

void ServerListScene::onSelected(engine::Ref* sender) {
    // A release after scrolling is the end of a drag, and once the scene is leaving a second tap
    // must not start another change.
    if (moved || leaving)
        return;
    auto* row = dynamic_cast<KPComponent*>(sender);
    // Both lists are checked for two entries because they are read by fixed index below.
    if (!row || row->userTexts.size() < 2 || row->userInts.size() < 2)
        return;
    GameInfo* info = GameInfo::shareGameInfo();
    info->serverId = row->getComponentName().substr(std::string(kRowPrefix).size());
    info->serverName = row->userTexts[0];
    info->serverIp = row->userTexts[1];
    info->serverPort = row->userInts[0];
    info->serverState = row->userInts[1];
    // Set before the change is requested, so neither another row nor the return button can ask for
    // a second one.
    leaving = true;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_LOGIN);
}

// Goes back to login without touching GameInfo, so the server chosen earlier stays in force.
void ServerListScene::onReturn(engine::Ref*) {
    if (leaving)
        return;
    leaving = true;
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_LOGIN);
}
