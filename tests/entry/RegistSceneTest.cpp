// The registration screen: the local checks in their order, a password with form characters
// registered as typed, the server's refusals, and a second press while one is on its way.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "engine/render/TextFieldTTF.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "net/messages/SessionMessages.h"
#include "scenes/LoginScene.h"
#include "scenes/RegistScene.h"
#include "scenes/TextFieldGroup.h"
#include "service/Service.h"

using scenetest::ScreenFixture;

// Every tip belongs to one rule, and rows that break two rules at once fix the order: empty
// account, unequal passwords, account length, password length, allowed characters.
TEST(RegistChecks, TheFirstFailingCheckNamesItself) {
    struct Case {
        const char *account, *password, *repeated, *tip;
    };
    // Lengths are counted in characters, not bytes. The six Chinese characters of the account take
    // 18 bytes, yet they pass the 6-12 length check and fail only on the character rule. The
    // password of twelve such characters takes 36 bytes and is accepted. The character rule binds
    // the account alone, as "a&b=" passes as a password. An empty tip means that all checks
    // passed.
    const Case cases[] = {
        {"", "", "", "账号不能为空!"},
        {"", "abcd", "abce", "账号不能为空!"},
        {"abcdef", "abcd", "abce", "2次输入的密码不一样"},
        {"abc-e", "abcd", "abcd", "ID长度只能是6-12位"},  // five characters, one forbidden
        {"abcdefghijklm", "abcd", "abcd", "ID长度只能是6-12位"},
        {"abcdef", "", "", "密码长度只能是4-12位"},  // equal empty texts pass the repetition check
        {"abcdef", "abc", "abc", "密码长度只能是4-12位"},
        {"abcdef", "1234567890123", "1234567890123", "密码长度只能是4-12位"},
        {"abc-def", "abcd", "abcd", "ID只能由数字、字母、下划线组成"},
        {"小明小明小明", "abcd", "abcd", "ID只能由数字、字母、下划线组成"},
        {"Abc_09", "密码密码密码密码密码密码", "密码密码密码密码密码密码", ""},  // twelve characters
        {"abcdefghijkl", "a&b=", "a&b=", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegistScene::checkInput(c.account, c.password, c.repeated), c.tip)
            << c.account << " / " << c.password;
}

namespace {

class RegistSceneTest : public ScreenFixture {
protected:
    RegistScene* open() { return dynamic_cast<RegistScene*>(show(SCENE_REGIST)); }
    // Field 0 is the account, 1 the password and 2 its repetition. The same text goes into both
    // password fields, so the repetition check cannot stop the request.
    void fill(RegistScene* scene, const std::string& account, const std::string& password) {
        scene->getField(0)->setText(account);
        scene->getField(1)->setText(password);
        scene->getField(2)->setText(password);
    }
    int regists() {
        int n = 0;
        // Adds 1 for a record line that holds both markers, so only requests the server received
        // are counted and its own answers are not.
        for (const std::string& line : standInRecord())
            n += line.find("\"dir\": \"recv\"") != std::string::npos && line.find("\"user.regist\"") != std::string::npos;
        return n;
    }
};

}  // namespace

TEST_F(RegistSceneTest, ANewAccountWithFormCharactersInItsPasswordLogsInAsTyped) {
    startStandIn();
    startGameUpdate();
    GameInfo::shareGameInfo()->deviceId = "test-device";
    RegistScene* scene = open();
    ASSERT_NE(scene, nullptr);
    fill(scene, "form_chars", "a&pwd=b%");
    scene->onSure(nullptr);
    scene->onSure(nullptr);  // on its way: ignored
    EXPECT_TRUE(scene->isRequestPending());
    ASSERT_TRUE(runUntil([&] { return currentId() == SCENE_LOGIN; }));
    // Two presses but one request in the server's record: the second onSure sent nothing.
    EXPECT_EQ(regists(), 1);
    EXPECT_EQ(GameInfo::shareGameInfo()->account, "form_chars");
    EXPECT_EQ(GameInfo::shareGameInfo()->password, "a&pwd=b%");

    // The login screen shows them, and the server knows that very password.
    auto* login = dynamic_cast<LoginScene*>(current());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->getIdField()->getStringValue(), "form_chars");
    EXPECT_EQ(login->getPwField()->getStringValue(), "a&pwd=b%");
    GameInfo::shareGameInfo()->serverIp = "127.0.0.1";
    GameInfo::shareGameInfo()->serverPort = gamePort;
    GameInfo::shareGameInfo()->serverId = "1";
    login->onEnterGame(nullptr);
    EXPECT_TRUE(runUntil([&] { return currentId() == SCENE_CREATE_ROLE; }));
}

TEST_F(RegistSceneTest, ATakenAccountIsToldAndTheScreenStays) {
    startStandIn();
    RegistScene* scene = open();
    ASSERT_NE(scene, nullptr);
    fill(scene, "taken_one", "abcd");
    scene->onSure(nullptr);
    // The first registration has to succeed, because it is what makes the name taken for the
    // second. Success leaves the registration screen, so a new one is opened and the old pointer
    // is not used again.
    ASSERT_TRUE(runUntil([&] { return currentId() == SCENE_LOGIN; }));
    scene = open();
    fill(scene, "taken_one", "abcd");
    scene->onSure(nullptr);
    // A refusal changes no screen, so the wait is for the tip.
    ASSERT_TRUE(runUntil([&] { return !tips.empty(); }));
    EXPECT_EQ(tips, std::vector<std::string>{"账号已经被占用"});
    EXPECT_EQ(currentId(), SCENE_REGIST);
    EXPECT_FALSE(scene->isRequestPending());  // the next press sends again
}

TEST_F(RegistSceneTest, AFailedRequestLetsTheNextPressSend) {
    RegistScene* scene = open();  // nothing listens at the HTTP base
    ASSERT_NE(scene, nullptr);
    fill(scene, "nobody_here", "abcd");
    scene->onSure(nullptr);
    EXPECT_TRUE(scene->isRequestPending());
    // The pending mark has to clear on failure too; if it stayed set, later presses would be
    // ignored.
    EXPECT_TRUE(runUntil([&] { return !scene->isRequestPending(); }));
    EXPECT_EQ(currentId(), SCENE_REGIST);
}

// Each of the three fields takes text up to twenty bytes and no more from there on, whatever the
// characters; deleting always works.
TEST_F(RegistSceneTest, EveryFieldTakesNoMoreTextFromTwentyBytesOn) {
    RegistScene* scene = open();
    ASSERT_NE(scene, nullptr);
    // The rule looks at the bytes already in the field, not at the length after the insert. With
    // 18 or 19 bytes one more character is still taken, and from 20 on it is refused. setText is
    // not held to the limit, which is how the 21-byte case gets in.
    const struct {
        std::string text;
        bool refused;
    } cases[] = {
        {std::string(19, 'a'), false},
        {std::string(20, 'a'), true},
        {"小明小明小明", false},   // 18 bytes
        {"小明小明小明小", true},  // 21 bytes
        {"", false},
    };
    TextFieldGroup& group = scene->textFields();
    for (int i = 0; i < 3; ++i) {
        KPTextField* field = scene->getField(i);
        ASSERT_NE(field, nullptr) << i;
        engine::TextFieldTTF* inner = field->getTxtField();
        for (const auto& c : cases) {
            field->setText(c.text);
            // A return of true refuses the text. The deletion below has to return false even for a
            // full field, or the player could not shorten it.
            EXPECT_EQ(group.onTextFieldInsertText(inner, "b", 1), c.refused) << i << " " << c.text;
            EXPECT_FALSE(group.onTextFieldDeleteBackward(inner, "a", 1));
        }
    }
}
