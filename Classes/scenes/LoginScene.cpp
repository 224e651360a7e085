/*
 * Fills the login fields from saved data, gets the server list and drives the login over the game
 * socket. Pressing the login button stores the typed text and starts a poll, which sends the
 * request once on each new link until onLoginReply clears loginWanted. The server list arrives
 * over HTTP; the entry chosen from it goes into GameInfo, where both the button's text and the
 * login request read it. Screen changes made here pass through leaveTo, which lets only the first
 * one through.
 */
#include "scenes/LoginScene.h"

#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/UserDataManager.h"
#include "engine/base/Log.h"
#include "engine/render/TextFieldTTF.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPTextButton.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "net/GameSocket.h"
#include "net/messages/SessionMessages.h"
#include "scenes/TextFieldGroup.h"
#include "scenes/ScreenParts.h"
#include "scenes/ScreenTips.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace {
const char* const kServerListKey = "SERVER_LIST";
const float kLoginPoll = 0.02f;
}  // namespace

const ScreenDeclaration* LoginScene::declaration() const {
    // Built on the first call and shared by every later login screen, so it names the handlers by
    // member pointer and must hold nothing that belongs to one instance.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "login/login.json";
        // Over the return bar: the fields and buttons hear a touch first.
        d.touchPriority = touchprio::kFrontLayout;
        d.background = "login/login_bg.png";
        d.returnBar = returnTo(&LoginScene::onReturn);
        d.keyboardLift = 200.f;
        d.ground = engine::Color4B(85, 139, 47, 255);  // the background's own colour
        d.handlers = {touchable("idField"), touchable("pwField"),
                      released("chooseButton", &LoginScene::onSelectedServer),
                      released("loginButton", &LoginScene::onEnterGame),
                      released("registerButton", &LoginScene::onRegist)};
        d.pushes = {push(&LoginScene::onLoginReply)};
        return d;
    }();
    return &declared;
}

LoginScene* LoginScene::create(int sceneId) {
    return created(new LoginScene(), sceneId);
}

bool LoginScene::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    GameInfo* info = GameInfo::shareGameInfo();
    info->loginState = LOGIN_STATE_AT_LOGIN;
    info->netOnline = 0;
    // A fresh link for the next login: the old one is stopped, joined and closed.
    GameSocket::shareGameSocket()->closeSocket();

    const TextFieldGroup::Style style;  // 30 points, white, from the left
    idField = textFields().add(getUILayer(), "idField", style);
    pwField = textFields().add(getUILayer(), "pwField", style);
    textFields().setFullRule([](const KPTextField& field) { return field.getStringValue().size() >= kFieldByteLimit; });

    // Saved values only fill gaps: an account, password or server id that GameInfo already holds
    // is kept, so a server picked in this session is not replaced by the stored one.
    UserData* saved = UserDataManager::shareUserDataManager()->getUserData();
    if (!saved->account.empty() && info->account.empty())
        info->account = saved->account;
    if (!saved->password.empty() && info->password.empty())
        info->password = saved->password;
    if (!saved->serverId.empty() && info->serverId.empty())
        info->serverId = saved->serverId;
    if (idField && !info->account.empty())
        idField->setText(info->account);
    if (pwField && !info->password.empty())
        pwField->setText(info->password);

    if (auto* choose = find<KPTextButton>("chooseButton"))
        choose->setText("");

    Service* service = Service::shareService();
    // With a list already at hand only the button's text is refreshed from GameInfo. A server is
    // chosen only when a list arrives in httpResponseCallBack.
    if (service->findHttpResponseInStack(kServerListKey)) {
        resetServer();
    } else {
        // Registered before the request goes out, so that the reply finds this screen as its
        // receiver.
        service->regiseterHttpResponse(HttpService::TAG_SERVER_LIST, this);
        HttpService::sendGetServerList();
    }
    if (!service->findHttpResponseInStack("ShopResponse"))
        HttpService::sendGetShopList();
    scheduleOnce(ENGINE_SCHEDULE(LoginScene::onErrorTipTimer), 0.5f);
    return true;
}

void LoginScene::resetServer() {
    if (auto* choose = find<KPTextButton>("chooseButton"))
        choose->setText(GameInfo::shareGameInfo()->serverName);
}

// With no server id the first usable entry wins; otherwise only the entry with that id does. If
// GameInfo names "7" and the list has no usable "7", GameInfo stays untouched. A choice also sets
// serverId, so a later list is searched for the same server.
void LoginScene::chooseServer(const ServerListResponse& list) {
    GameInfo* info = GameInfo::shareGameInfo();
    const ServerConfigInfo* chosen = nullptr;
    for (const ServerConfigInfo* entry : list.servers) {
        // The list keeps only usable addresses; a second look costs nothing.
        if (!entry || !entry->isUsable())
            continue;
        if (info->serverId.empty() || entry->sid == info->serverId) {
            chosen = entry;
            break;
        }
    }
    if (!chosen)
        return;
    info->serverId = chosen->sid;
    info->serverName = chosen->name;
    info->serverIp = chosen->ip;
    info->serverPort = chosen->port;
    info->serverState = chosen->state;
}

void LoginScene::httpResponseCallBack(int tag, HttpResponseObject* reply) {
    GameScene::httpResponseCallBack(tag, reply);
    ServerListResponse* list = screenparts::keepServerList(tag, reply);
    // Without a list from this reply there is nothing to choose from, and the button keeps its
    // text.
    if (!list)
        return;
    chooseServer(*list);
    resetServer();
}

// The flag is not cleared again here, so the first way out wins: a second tap, or a login reply
// that comes during the transition, starts no other scene change.
void LoginScene::leaveTo(int id) {
    if (leaving)
        return;
    leaving = true;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, id);
}

void LoginScene::onReturn(engine::Ref*) { leaveTo(SCENE_MODEL_SELECT); }
void LoginScene::onSelectedServer(engine::Ref*) { leaveTo(SCENE_SERVER_LIST); }
void LoginScene::onRegist(engine::Ref*) { leaveTo(SCENE_REGIST); }

void LoginScene::onEnterGame(engine::Ref*) {
    if (leaving)
        return;
    // Copied out of the fields because the login may be sent again later: a resend uses the text
    // as it was at the press, even if a field has been edited since.
    typedAccount = idField ? idField->getStringValue() : std::string();
    typedPassword = pwField ? pwField->getStringValue() : std::string();
    if (typedAccount.empty()) {
        PopupHost::showTip("账号不能为空");
        return;
    }
    if (typedPassword.empty()) {
        PopupHost::showTip("密码不能为空");
        return;
    }
    GameInfo* info = GameInfo::shareGameInfo();
    info->password = typedPassword;
    info->account = typedAccount;
    info->loginState = LOGIN_STATE_SENT;
    // A second press reuses the busy sign while it is still attached, so signs don't pile up. The
    // held reference keeps the node alive for the getParent test after it has been removed.
    if (!busy || !busy->getParent())
        busy = ScreenTips::showBusy(this, sceneId);
    loginWanted = true;
    linkLoggedIn = 0;  // a new press sends again, on the link there is
    sendLoginOnNewLink();
    // Stays while the login is wanted: a link that drops and comes back gets it again.
    schedule(ENGINE_SCHEDULE(LoginScene::loginMonitor), kLoginPoll);
}

void LoginScene::loginMonitor(float) {
    // The reply handler only clears the flag; the poll takes itself off the schedule on its next
    // tick.
    if (!loginWanted) {
        unschedule(ENGINE_SCHEDULE(LoginScene::loginMonitor));
        return;
    }
    sendLoginOnNewLink();
}

void LoginScene::sendLoginOnNewLink() {
    GameSocket* socket = GameSocket::shareGameSocket();
    // A request sent before the link is connected would be dropped, so the login waits for it.
    if (!socket->isConnected())
        return;
    // One request per link: after sending on the link with serial 3, the polls every 0.02 s stop
    // here until a reconnect brings a different serial, and then the login goes out once more.
    const unsigned long link = socket->linkSerial();
    if (link == linkLoggedIn)
        return;
    linkLoggedIn = link;
    GameInfo* info = GameInfo::shareGameInfo();
    ++loginsSent;
    Service::shareService()->loginRequest(info->deviceId, typedAccount, typedPassword, info->serverId);
}

// Result 0 leads to role creation on this side, while for result 1 the server is asked for the
// change to the main tower. Result -1 ends the wait and leaves the player on this screen to try
// again.
void LoginScene::onLoginReply(LoginResponse& reply) {
    const int result = reply.result;
    engine::log("登录应答");
    GameInfo* info = GameInfo::shareGameInfo();
    if (result == 0 || result == 1) {
        loginWanted = false;
        info->loginState = LOGIN_STATE_IN_GAME;
        if (result == 0)
            leaveTo(SCENE_CREATE_ROLE);
        else
            Service::shareService()->sendChangeSceneRequest(SCENE_MAIN_TOWER);
        // Stored only after the server has accepted the login, so a mistyped password does not
        // replace the saved one.
        UserDataManager::shareUserDataManager()->saveAccountAndPwd(info->serverId, info->account, info->password);
    } else if (result == -1) {
        loginWanted = false;
        PopupHost::showTip("账号或密码错误");
        GameEvents::fire(GameEvents::LoadClose{});
    }
}

void LoginScene::onErrorTipTimer(float) {
    GameInfo* info = GameInfo::shareGameInfo();
    if (!info->kickedOut)
        return;
    // Cleared before the tip is shown, so one kick gives one message and the next visit to this
    // screen stays quiet.
    info->kickedOut = 0;
    PopupHost::showTip("账号在其他地方登陆!");
}
