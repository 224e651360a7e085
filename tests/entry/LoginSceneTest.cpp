// The login screen: the saved values and the server choice, the checks before a login, the
// answers of the stand-in server, the kicked tip, the field limit, and a login that waits for
// its link and goes out again on a new one.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ScreenFixture.h"
#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "app/UserDataManager.h"
#include "engine/base/Log.h"
#include "engine/render/TextFieldTTF.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPTextButton.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "net/GameSocket.h"
#include "net/Head.h"
#include "net/messages/SessionMessages.h"
#include "scenes/LoginScene.h"
#include "scenes/TextFieldGroup.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/NetWorkFlowManager.h"
#include "service/Service.h"

using scenetest::ScreenFixture;

namespace {

// A TCP port that takes connections into its backlog and never answers.
class SilentPort {
public:
    SilentPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 8);
        socklen_t n = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
    }
    ~SilentPort() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

class LoginSceneTest : public ScreenFixture {
protected:
    LoginScene* open() { return dynamic_cast<LoginScene*>(show(SCENE_LOGIN)); }
    std::string serverButton(LoginScene* scene) {
        auto* b = dynamic_cast<KPTextButton*>(scene->getUILayer()->getComponentByName("chooseButton"));
        return b && b->getCaption() ? b->getCaption()->getTxt() : "?";
    }
    int recorded(const std::string& needle) {
        int n = 0;
        for (const std::string& line : standInRecord())
            n += line.find("\"dir\": \"recv\"") != std::string::npos && line.find(needle) != std::string::npos;
        return n;
    }
    void registerAccount(const std::string& account, const std::string& password) {
        HttpService::sendRegist(account, password, "test-device");
        ASSERT_TRUE(runUntil([&] { return recorded("\"user.regist\"") > 0; }));
        frames(5);
    }
    void login(LoginScene* scene, const std::string& account, const std::string& password) {
        scene->getIdField()->setText(account);
        scene->getPwField()->setText(password);
        scene->onEnterGame(nullptr);
    }
};

}  // namespace

TEST_F(LoginSceneTest, TheServerChoiceFollowsTheSavedIdAndSkipsBadAddresses) {
    const char* list = R"({"data":[{"name":"一区","sid":"1","ip":"127.0.0.1","port":9001,"state":0},)"
                       R"({"name":"二区","sid":"2","ip":"127.0.0.2","port":9002,"state":1},)"
                       R"({"name":"坏区","sid":"3","ip":"999.1.1.1","port":9003,"state":0},)"
                       R"({"name":"坏口","sid":"4","ip":"10.0.0.1","port":70000,"state":0}]})";
    struct Case {
        const char* savedId;
        const char* text;
        const char* name;
        int port;
    };
    const Case cases[] = {
        {"", list, "一区", 9001},     {"2", list, "二区", 9002},
        {"3", list, "旧名", 0},       {"4", list, "旧名", 0},
        {"9", list, "旧名", 0},       {"", R"({"data":[]})", "旧名", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.savedId) + " " + c.name);
        GameInfo* info = GameInfo::shareGameInfo();
        info->serverId = c.savedId;
        info->serverName = "旧名";
        info->serverPort = 0;
        ServerListResponse reply;
        reply.read(std::string(c.text));
        LoginScene::chooseServer(reply);
        EXPECT_EQ(info->serverName, c.name);
        EXPECT_EQ(info->serverPort, c.port);
    }
}

TEST_F(LoginSceneTest, SavedValuesFillTheFieldsWithoutOverwritingTheGameAndTheListIsFetchedOnce) {
    startStandIn();
    UserDataManager::shareUserDataManager()->saveAccountAndPwd("1", "saved_one", "secret1");
    UserDataManager::destroyInstance();
    GameInfo::shareGameInfo()->account = "just_made";  // the account just registered

    LoginScene* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getIdField()->getStringValue(), "just_made");
    EXPECT_EQ(scene->getPwField()->getStringValue(), "secret1");
    EXPECT_TRUE(scene->getPwField()->isPasswordField());
    ASSERT_TRUE(runUntil([&] { return serverButton(scene) == "本机服务器"; }));
    EXPECT_EQ(GameInfo::shareGameInfo()->serverId, "1");
    EXPECT_EQ(GameInfo::shareGameInfo()->serverPort, gamePort);

    scene = open();  // the list is cached now
    EXPECT_EQ(serverButton(scene), "本机服务器");
    frames(30);
    EXPECT_EQ(recorded("\"user.server.list\""), 1);
}

TEST_F(LoginSceneTest, EmptyFieldsAreRefusedInOrderAndNothingIsSent) {
    LoginScene* scene = open();
    ASSERT_NE(scene, nullptr);
    login(scene, "", "");
    login(scene, "", "pw");
    login(scene, "someone", "");
    EXPECT_EQ(tips, (std::vector<std::string>{"账号不能为空", "账号不能为空", "密码不能为空"}));
    EXPECT_EQ(GameInfo::shareGameInfo()->loginState, LOGIN_STATE_AT_LOGIN);
    EXPECT_FALSE(scene->isLoginWanted());
}

TEST_F(LoginSceneTest, AFieldTakesNoMoreTextFromTwentyBytesOnAndAlwaysDeletes) {
    LoginScene* scene = open();
    ASSERT_NE(scene, nullptr);
    TextFieldGroup& group = scene->textFields();
    ASSERT_EQ(group.fields().size(), 2u);
    for (KPTextField* field : {scene->getIdField(), scene->getPwField()}) {
        engine::TextFieldTTF* inner = field->getTxtField();
        field->setText(std::string(19, 'a'));
        EXPECT_FALSE(group.onTextFieldInsertText(inner, "bb", 2));  // may pass 20 in one step
        field->setText(std::string(20, 'a'));
        EXPECT_TRUE(group.onTextFieldInsertText(inner, "b", 1));
        EXPECT_FALSE(group.onTextFieldDeleteBackward(inner, "a", 1));
        field->setText("小明小明小明小");  // 21 bytes in 7 characters
        EXPECT_TRUE(group.onTextFieldInsertText(inner, "b", 1));
    }
}

TEST_F(LoginSceneTest, TheServerAnswersDecideTheNextStep) {
    startStandIn();
    startGameUpdate();
    GameInfo::shareGameInfo()->deviceId = "test-device";
    registerAccount("newplayer1", "goodpass");
    LoginScene* scene = open();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(runUntil([&] { return serverButton(scene) == "本机服务器"; }));

    // A wrong password: told, the overlay closes, the screen stays with the link open.
    login(scene, "newplayer1", "wrongpass");
    ASSERT_TRUE(runUntil([&] { return !tips.empty(); }));
    EXPECT_EQ(tips.back(), "账号或密码错误");
    EXPECT_EQ(currentId(), SCENE_LOGIN);
    EXPECT_EQ(GameInfo::shareGameInfo()->loginState, LOGIN_STATE_SENT);
    frames(2);
    EXPECT_TRUE(GameSocket::shareGameSocket()->isConnected());

    // No role yet: role creation, and the account saved (the password in the store only).
    login(scene, "newplayer1", "goodpass");
    ASSERT_TRUE(runUntil([&] { return currentId() == SCENE_CREATE_ROLE; }));
    EXPECT_EQ(GameInfo::shareGameInfo()->loginState, LOGIN_STATE_IN_GAME);
    UserDataManager* save = UserDataManager::shareUserDataManager();
    EXPECT_EQ(save->getString("account"), "newplayer1");
    EXPECT_EQ(save->getString("sid"), "1");
    EXPECT_EQ(passwords.secrets["pwd"], "goodpass");
    // The login's fields exactly as the server received them.
    EXPECT_EQ(recorded(R"("account": "newplayer1")"), 3);  // the registration and two logins
    EXPECT_EQ(recorded(R"("deviceId": "test-device", "account": "newplayer1", "password": "<redacted>", "serverId": "1", "platform": "android")"), 2);
}

TEST_F(LoginSceneTest, AKickedPlayerIsToldOnceHalfASecondAfterTheScreenOpens) {
    GameInfo::shareGameInfo()->kickedOut = 1;
    ASSERT_NE(open(), nullptr);
    frames(20);
    EXPECT_TRUE(tips.empty());
    frames(20);
    EXPECT_EQ(tips, std::vector<std::string>{"账号在其他地方登陆!"});
    EXPECT_EQ(GameInfo::shareGameInfo()->kickedOut, 0);
    frames(60);
    EXPECT_EQ(tips.size(), 1u);
}

// A login asked for before the link is up waits for it, goes out once per link, and goes out
// again when the link is replaced while no answer came.
TEST_F(LoginSceneTest, ALoginWaitsForItsLinkAndGoesOutOnEachNewOne) {
    SilentPort server;
    GameInfo* info = GameInfo::shareGameInfo();
    info->serverIp = "127.0.0.1";
    info->serverPort = server.port;
    info->serverId = "1";
    startGameUpdate();
    LoginScene* scene = open();
    ASSERT_NE(scene, nullptr);
    login(scene, "waiting_one", "pass1234");
    EXPECT_EQ(scene->getLoginsSent(), 0);  // no link yet
    ASSERT_TRUE(runUntil([&] { return scene->getLoginsSent() == 1; }));
    frames(30);
    EXPECT_EQ(scene->getLoginsSent(), 1);

    GameSocket::shareGameSocket()->closeSocket();  // the link is reset before any answer
    // The network-error box waits for the player; the press lets the watchdog connect again.
    NetWorkFlowManager* flow = NetWorkFlowManager::shareNetWorkFlowManager();
    ASSERT_TRUE(runUntil([&] { return flow->isShowing(); }));
    EXPECT_EQ(scene->getLoginsSent(), 1);
    flow->setNetWorkStateOk();
    ASSERT_TRUE(runUntil([&] { return scene->getLoginsSent() == 2; }));
    EXPECT_TRUE(scene->isLoginWanted());

    // Once the login is answered (refused here: the screen stays), a new link sends it no more.
    Head head(0, LoginResponse::kNumber, 0, 0);
    LoginResponse refused;
    refused.result = -1;
    Service::shareService()->notifyResponseCallBackMethod(&head, &refused);
    EXPECT_FALSE(scene->isLoginWanted());
    const unsigned long answeredLink = GameSocket::shareGameSocket()->linkSerial();
    GameSocket::shareGameSocket()->startSocket();  // a new link
    ASSERT_TRUE(runUntil([&] { return GameSocket::shareGameSocket()->isConnected(); }));
    EXPECT_NE(GameSocket::shareGameSocket()->linkSerial(), answeredLink);
    frames(30);
    EXPECT_EQ(scene->getLoginsSent(), 2);

    // Opening the screen again closes the link the old one had.
    ASSERT_TRUE(GameSocket::shareGameSocket()->getNetSocket() != nullptr);
    open();
    EXPECT_EQ(GameSocket::shareGameSocket()->getNetSocket(), nullptr);
}
