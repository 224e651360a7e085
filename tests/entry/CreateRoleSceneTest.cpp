// The role creation screen: the role buttons and what they show, the name measure, and the
// creation against the stand-in server (the button off until the answer, the hub after it, and
// a refusal told to the player once).
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "engine/render/TextFieldTTF.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "net/Head.h"
#include "net/messages/SessionMessages.h"
#include "scenes/CreateRoleScene.h"
#include "scenes/TextFieldGroup.h"
#include "scenes/LoginScene.h"
#include "service/HttpService.h"
#include "service/Service.h"

using scenetest::ScreenFixture;

namespace {

class CreateRoleSceneTest : public ScreenFixture {
protected:
    // Shows the screen directly, with no login and no server. Null when another screen came up, so
    // callers check it.
    CreateRoleScene* open() { return dynamic_cast<CreateRoleScene*>(show(SCENE_CREATE_ROLE)); }
    KPButton* button(CreateRoleScene* scene, int type) {
        return dynamic_cast<KPButton*>(scene->getUILayer()->getComponentByName("role" + std::to_string(type) + "Button"));
    }
    // An empty string stands for a missing card or one that is not a picture, so a comparison
    // fails instead of crashing.
    static std::string introduction(CreateRoleScene* scene) {
        auto* picture = dynamic_cast<KPImageView*>(scene->getIntroduction());
        return picture ? picture->getImageName() : "";
    }
    // Registered and logged in through the login screen, which then opens this one.
    CreateRoleScene* loggedIn(const std::string& account) {
        startStandIn();
        startGameUpdate();
        // The account must exist with this same password before the login below can succeed.
        HttpService::sendRegist(account, "pass1", "test-device");
        auto* login = dynamic_cast<LoginScene*>(show(SCENE_LOGIN));
        // Login is pressed only after a server address has been filled in. A missing login screen
        // or a wait that runs out ends in null, which the calling test asserts on.
        if (!login || !runUntil([] { return !GameInfo::shareGameInfo()->serverIp.empty(); }))
            return nullptr;
        login->getIdField()->setText(account);
        login->getPwField()->setText("pass1");
        login->onEnterGame(nullptr);
        if (!runUntil([&] { return currentId() == SCENE_CREATE_ROLE; }))
            return nullptr;
        return dynamic_cast<CreateRoleScene*>(current());
    }
};

}  // namespace

TEST(RoleName, TheMeasureCountsWideCharactersTwice) {
    // Five wide characters measure 10 and four plus one letter measure 9, whereas counting UTF-8
    // bytes would give 15 and 13.
    const std::pair<const char*, int> table[] = {
        {"", 0}, {"abc", 3}, {"小明", 4}, {"小明小明小", 10}, {"小明小明a", 9}, {"a小b", 4}};
    for (const auto& row : table) EXPECT_EQ(CreateRoleScene::nameMeasure(row.first), row.second) << row.first;
}

TEST_F(CreateRoleSceneTest, ARoleButtonShowsItsFigureAndCard) {
    CreateRoleScene* scene = open();
    ASSERT_NE(scene, nullptr);
    // Type 1 is chosen before any button is pressed, with its button already enlarged and its card
    // shown.
    EXPECT_EQ(scene->getRoleType(), 1);
    EXPECT_FLOAT_EQ(button(scene, 1)->getScale(), 1.2f);
    EXPECT_EQ(introduction(scene), "cjrw_yz.png");
    ASSERT_NE(scene->getFigure(), nullptr);

    // Indexed by role type; types start at 1, so entry 0 is only a filler.
    const char* cards[] = {"", "cjrw_yz.png", "cjrw_dq.png", "cjrw_sm.png", "cjrw_wz.png"};
    // Type 2 comes twice in a row to cover pressing the button that is already selected.
    for (int type : {3, 4, 2, 2}) {
        SCOPED_TRACE(type);
        RoleSprite* before = scene->getFigure();
        scene->onRoleSelected(button(scene, type));
        EXPECT_EQ(scene->getRoleType(), type);
        // All four are checked each time, so a button that stays enlarged after losing the
        // selection is caught.
        for (int other = 1; other <= 4; ++other)
            EXPECT_FLOAT_EQ(button(scene, other)->getScale(), other == type ? 1.2f : 1.f);
        EXPECT_EQ(introduction(scene), cards[type]);
        EXPECT_NE(scene->getFigure(), before);  // rebuilt, also when pressed again
        EXPECT_EQ(scene->getFigure()->getParent(), scene->getUILayer());
    }
}

// The handler returns true to refuse the text. It measures what the field already holds, not what
// it would become: at 10 even one letter is refused, while at 9 a wide character still goes in and
// brings the measure to 11.
TEST_F(CreateRoleSceneTest, TheNameTakesNoMoreTextOnceItsMeasurePassesNine) {
    CreateRoleScene* scene = open();
    KPTextField* field = scene->getNameField();
    ASSERT_NE(field, nullptr);
    // The group's handlers receive the engine's inner field as sender, so the test calls them with
    // that one and not with its wrapper.
    engine::TextFieldTTF* inner = field->getTxtField();
    TextFieldGroup& group = scene->textFields();
    field->setText("小明小明小");
    EXPECT_TRUE(group.onTextFieldInsertText(inner, "a", 1));
    field->setText("小明小明a");
    EXPECT_FALSE(group.onTextFieldInsertText(inner, "小", 3));
    // False lets the deletion go ahead.
    EXPECT_FALSE(group.onTextFieldDeleteBackward(inner, "a", 1));
}

TEST_F(CreateRoleSceneTest, ACreatedRoleLeadsToTheHubWithTheButtonOffMeanwhile) {
    CreateRoleScene* scene = loggedIn("maker_one");
    ASSERT_NE(scene, nullptr);
    // The name is still empty, so this only produces the message; the later press must still be
    // able to send.
    scene->onCreate(nullptr);
    EXPECT_EQ(tips.back(), "角色名不能为空");

    // A type other than the initial 1, so the server's record shows that the choice was really
    // sent.
    scene->onRoleSelected(button(scene, 3));
    scene->getNameField()->setText("小红帽");
    scene->onCreate(nullptr);
    EXPECT_FALSE(scene->getCreateButton()->isEnabled());
    scene->onCreate(nullptr);  // off: nothing more is sent
    ASSERT_TRUE(runUntil([&] { return currentId() == SCENE_MAIN_TOWER; }));
    // Counts the requests as the server received them; a second press that got through would make
    // this 2.
    int creates = 0;
    for (const std::string& line : standInRecord())
        creates += line.find("\"dir\": \"recv\"") != std::string::npos && line.find("\"number\": 1005") != std::string::npos;
    EXPECT_EQ(creates, 1);
    bool named = false;
    for (const std::string& line : standInRecord())
        named = named || line.find(R"("roleName": "小红帽", "roleType": 3)") != std::string::npos;
    EXPECT_TRUE(named);
}

// Exactly one message may appear per refusal: the server's own notice when there is one, the
// general text otherwise. The name literal is split because \x takes in every hex digit after it,
// and "\x01b" would become a single character.
TEST_F(CreateRoleSceneTest, ARefusalIsToldOnceWithOrWithoutTheServersNotice) {
    CreateRoleScene* scene = loggedIn("maker_two");
    ASSERT_NE(scene, nullptr);
    // The stand-in server refuses a name with a control character and sends its notice.
    scene->getNameField()->setText("a\x01" "b");
    scene->onCreate(nullptr);
    // The button coming back on is the sign that the answer has been handled.
    ASSERT_TRUE(runUntil([&] { return scene->getCreateButton()->isEnabled(); }));
    // Further frames give a second message time to show; the comparison below demands exactly one.
    frames(45);
    EXPECT_EQ(tips, std::vector<std::string>{"角色名不合法"});

    // A refusal with no notice after it.
    tips.clear();
    scene->getNameField()->setText("好名字");
    scene->onCreate(nullptr);
    Head head(0, CreateRoleResponse::kNumber, 0, 0);
    CreateRoleResponse refused;
    refused.result = -1;
    // Handed straight to the registered callbacks, so no notice from the server accompanies this
    // refusal.
    Service::shareService()->notifyResponseCallBackMethod(&head, &refused);
    EXPECT_TRUE(scene->getCreateButton()->isEnabled());
    frames(45);
    EXPECT_EQ(tips, std::vector<std::string>{"创建角色失败,请换个名字再试"});
}

// An answer that never comes gives the button back, with word of the network, once.
TEST_F(CreateRoleSceneTest, AnAnswerThatNeverComesGivesTheButtonBack) {
    CreateRoleScene* scene = open();  // no server: the request goes nowhere
    ASSERT_NE(scene, nullptr);
    scene->getNameField()->setText("好名字");
    scene->onCreate(nullptr);
    // The wait is in seconds and the test runs 60 frames for each. The checks fall 30 frames
    // before and 30 after the limit; a wait of 10 s would be looked at after 570 and 630 frames.
    const int wait = static_cast<int>(CreateRoleScene::kReplyWait * 60);
    frames(wait - 30);
    EXPECT_FALSE(scene->getCreateButton()->isEnabled());
    EXPECT_TRUE(tips.empty());
    frames(60);
    EXPECT_TRUE(scene->getCreateButton()->isEnabled());
    EXPECT_EQ(tips, std::vector<std::string>{"网络傲娇了…请稍后重试。"});

    // A late answer finds nothing waiting for it; a new try waits afresh.
    Head head(0, CreateRoleResponse::kNumber, 0, 0);
    CreateRoleResponse late;
    late.result = 0;
    // This answer reports success, so a screen still listening would move on to the hub during the
    // following frames.
    Service::shareService()->notifyResponseCallBackMethod(&head, &late);
    frames(60);
    EXPECT_EQ(currentId(), SCENE_CREATE_ROLE);
    // The name is still in the field, so the press sends again and switches the button off as the
    // first one did.
    scene->onCreate(nullptr);
    EXPECT_FALSE(scene->getCreateButton()->isEnabled());
}
