// Text fields: typing through the host's text input, a screen's character limit, password display,
// the caret, and keyboard focus from the Java side's touch end.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "app/NativeEntry.h"
#include "engine/platform/TextInput.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextFieldTTF.h"
#include "engine/scene/Scene.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UILayerManager.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"

namespace {

using uitest::UIFixture;

// A screen that takes at most `limit` characters and counts what it is asked.
class LimitedScreen : public engine::TextFieldDelegate {
public:
    explicit LimitedScreen(int max) : limit(max) {}
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t length) override {
        ++inserts;
        if (std::string(text, length) == "\n")
            return false;
        return sender->getCharCount() + engine::TextFieldTTF::utf8CharCount(std::string(text, length)) >
               limit;
    }
    int limit;
    int inserts = 0;
};

void type(const std::string& text) {
    engine::TextInput::shared()->insertText(text.data(), text.size());
}

class TextFieldTest : public UIFixture {
protected:
    KPTextField* field(const std::string& json) {
        rapidjson::Document options;
        options.Parse(json.c_str());
        KPTextField* f = KPTextField::create(options);
        scene->addChild(f);
        return f;
    }
};

}  // namespace

TEST_F(TextFieldTest, AScreenLimitsTheCharactersItsDelegateAcceptsAndANewlineClosesTheKeyboard) {
    KPTextField* name =
        field("{\"name\":\"role\",\"x\":480,\"y\":320,\"width\":300,\"height\":40,\"placeHolder\":\"名字\"}");
    LimitedScreen screen(4);
    name->setDelegate(&screen);
    ASSERT_TRUE(name->attachWithIME());
    type("ab");
    type("中文字");  // would make five
    type("中");
    type("x");
    EXPECT_EQ(name->getStringValue(), "ab中x");
    type("d\nignored");  // "d" would make five; the newline is offered alone and closes the keyboard
    EXPECT_EQ(name->getStringValue(), "ab中x");
    EXPECT_EQ(engine::TextInput::shared()->getAttachedDelegate(), nullptr);
    EXPECT_EQ(screen.inserts, 6);  // "ab", "中文字", "中", "x", "d", "\n"
}

TEST_F(TextFieldTest, PasswordFieldsShowAStarPerByteAndForgetTheLastRealCharacterOnBackspace) {
    KPTextField* password =
        field("{\"name\":\"pwd\",\"touchAble\":true,\"width\":300,\"height\":40,\"placeHolder\":\"密码\"}");
    ASSERT_TRUE(password->isPasswordField());
    engine::TextFieldTTF* inner = password->getTxtField();
    EXPECT_EQ(inner->getShownText(), "密码");
    ASSERT_TRUE(password->attachWithIME());
    type("密a");
    type("b");
    EXPECT_EQ(password->getStringValue(), "密ab");
    EXPECT_EQ(inner->getShownText(), "*****");
    EXPECT_EQ(inner->getCharCount(), 3);
    engine::TextInput::shared()->deleteBackward();
    EXPECT_EQ(password->getStringValue(), "密a");
    EXPECT_EQ(inner->getShownText(), "****");
    engine::TextInput::shared()->deleteBackward();
    engine::TextInput::shared()->deleteBackward();
    EXPECT_EQ(password->getStringValue(), "");
    EXPECT_EQ(inner->getShownText(), "密码");
    engine::TextInput::shared()->deleteBackward();  // nothing left: nothing happens
    EXPECT_EQ(password->getStringValue(), "");
    password->setText("xyz");
    EXPECT_EQ(inner->getShownText(), "***");
}

TEST_F(TextFieldTest, TheCaretFollowsTheTextAfterEachChangeAndShowsOnTheFocusedFieldOnly) {
    KPTextField* left = KPTextField::create(200, 30);  // left-aligned, size 14
    left->setPosition(engine::Vec2(300, 300));
    scene->addChild(left);
    LimitedScreen screen(100);
    left->setDelegate(&screen);
    ASSERT_TRUE(left->attachWithIME());
    EXPECT_TRUE(left->getCaret()->isVisible());
    type("abc");
    EXPECT_FLOAT_EQ(left->getCaret()->getPositionX(), -100.f);  // moved 0.01 s later
    frames(2);
    EXPECT_FLOAT_EQ(left->getCaret()->getPositionX(), -100.f + 21.f);  // three letters of 7
    engine::TextInput::shared()->deleteBackward();
    frames(2);
    EXPECT_FLOAT_EQ(left->getCaret()->getPositionX(), -100.f + 14.f);

    // A second field takes the focus: its caret shows, the first's hides.
    KPTextField* right = KPTextField::create(200, 30);
    right->setPosition(engine::Vec2(700, 300));
    scene->addChild(right);
    right->setDelegate(&screen);
    ASSERT_TRUE(right->attachWithIME());
    EXPECT_TRUE(right->getCaret()->isVisible());
    EXPECT_FALSE(left->getCaret()->isVisible());
    // A new font size hides the caret until the next focus; a text colour leaves it white.
    right->setFontSize(24);
    EXPECT_FALSE(right->getCaret()->isVisible());
    EXPECT_FLOAT_EQ(right->getCaret()->getScaleY(), 24.f);
    right->setTextColor(255, 153, 0);
    right->setFontSize(20);
    EXPECT_EQ(right->getCaret()->getColor(), engine::Color3B::WHITE);

    ASSERT_TRUE(left->attachWithIME());
    EXPECT_TRUE(left->getCaret()->isVisible());

    // Without a delegate a field takes text but sends no focus event.
    KPTextField* silent = KPTextField::create(200, 30);
    scene->addChild(silent);
    ASSERT_TRUE(silent->attachWithIME());
    type("q");
    EXPECT_EQ(silent->getStringValue(), "q");
    EXPECT_FALSE(silent->getCaret()->isVisible());
    EXPECT_TRUE(left->getCaret()->isVisible());
}

TEST_F(TextFieldTest, TheJavaSidesTouchEndFocusesTheFieldItLandsInAndLetsGoOutsideAll) {
    KPTextField* account = field("{\"name\":\"account\",\"x\":480,\"y\":400,\"width\":300,\"height\":40}");
    KPTextField* password =
        field("{\"name\":\"pwd\",\"x\":480,\"y\":300,\"width\":300,\"height\":40,\"touchAble\":true}");
    LimitedScreen screen(20);
    account->setDelegate(&screen);
    password->setDelegate(&screen);
    engine::TextInput* input = engine::TextInput::shared();

    gameNativeFireEvent("touch_end_event", "", 600, 310);
    EXPECT_EQ(input->getAttachedDelegate(), password->getTxtField());
    EXPECT_TRUE(password->getCaret()->isVisible());
    EXPECT_FALSE(account->getCaret()->isVisible());
    gameNativeFireEvent("touch_end_event", "", 400, 395);
    EXPECT_EQ(input->getAttachedDelegate(), account->getTxtField());
    gameNativeFireEvent("touch_end_event", "", 100, 100);
    EXPECT_EQ(input->getAttachedDelegate(), nullptr);
    EXPECT_TRUE(account->getCaret()->isVisible());  // closing the keyboard leaves the caret

    // The layer's own dispatch opens the keyboard too, inside the 300 x 40 around the centre.
    EXPECT_TRUE(account->onTouchPressed(engine::Vec2(600, 410), true));
    EXPECT_FALSE(account->onTouchPressed(engine::Vec2(631, 410), true));
    account->onTouchReleased(engine::Vec2(600, 410));
    EXPECT_EQ(input->getAttachedDelegate(), account->getTxtField());
    account->setEnable(false);
    EXPECT_FALSE(account->onTouchPressed(engine::Vec2(600, 410), true));
}

TEST_F(TextFieldTest, AFieldFreedOutsideAnySceneLeavesTheTouchEndFanOut) {
    UILayerManager* manager = UILayerManager::shareUILayerManager();
    const size_t before = manager->eventHandlerCount("touch_end_event");
    KPTextField::create(100, 30);  // never added: freed with the pool
    KPTextField* kept = field("{\"name\":\"kept\",\"x\":100,\"y\":100,\"width\":100,\"height\":30}");
    EXPECT_EQ(manager->eventHandlerCount("touch_end_event"), before + 2);
    frames(1);
    EXPECT_EQ(manager->eventHandlerCount("touch_end_event"), before + 1);
    gameNativeFireEvent("touch_end_event", "", 100, 100);  // reaches only the living field
    EXPECT_EQ(engine::TextInput::shared()->getAttachedDelegate(), kept->getTxtField());
    kept->removeFromParent();  // leaving the scene withdraws it as well
    EXPECT_EQ(manager->eventHandlerCount("touch_end_event"), before);
}
