#pragma once

#include <string>

#include "app/GameScene.h"
#include "engine/base/RefPtr.h"

class KPTextField;
struct LoginResponse;
struct ServerListResponse;
class UILayer;

// The login screen, scene 20: account, password and the chosen game server; the login goes over
// the game socket and its answer leads to role creation or into the game.
class LoginScene : public GameScene {
public:
    // A field takes no more text once it holds this many bytes.
    static constexpr std::size_t kFieldByteLimit = 20;

    static LoginScene* create(int sceneId);
    bool initScene(int sceneId) override;

    void onReturn(engine::Ref* sender);
    void onSelectedServer(engine::Ref* sender);
    void onRegist(engine::Ref* sender);
    void onEnterGame(engine::Ref* sender);
    void loginMonitor(float dt);
    void onErrorTipTimer(float dt);
    void resetServer();

    // Copies the chosen entry of the list into GameInfo: the saved server when GameInfo names
    // one, else the first entry; nothing when none fits.
    static void chooseServer(const ServerListResponse& list);

    void httpResponseCallBack(int tag, HttpResponseObject* reply) override;

    KPTextField* getIdField() const { return idField; }
    KPTextField* getPwField() const { return pwField; }
    engine::Node* getContainer() const { return getContent(); }
    bool isLoginWanted() const { return loginWanted; }
    int getLoginsSent() const { return loginsSent; }

protected:
    LoginScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    void onLoginReply(LoginResponse& reply);
    void sendLoginOnNewLink();
    void leaveTo(int sceneId);

    KPTextField* idField = nullptr;
    KPTextField* pwField = nullptr;
    std::string typedAccount;
    std::string typedPassword;
    // A login is asked for and not yet answered: it goes out on every new link until then.
    bool loginWanted = false;
    unsigned long linkLoggedIn = 0;  // GameSocket's serial of the link the last login went out on
    int loginsSent = 0;
    engine::RefPtr<engine::Node> busy;
    bool leaving = false;
};
