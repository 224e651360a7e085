// A screen declared as data: its sheets from the pack's list, its layout, background, return bar,
// keyboard lift, handlers and pushes built by the scene base, the typed lookups, and all of it
// undone when the screen goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenFixture.h"
#include "app/GameScene.h"
#include "engine/base/RefPtr.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UISheetList.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "net/Head.h"
#include "net/messages/SessionMessages.h"
#include "scenes/KeyboardLift.h"
#include "scenes/TextFieldGroup.h"

using scenetest::ScreenFixture;

namespace {

// Both test screens use this id, and registered() asks the resource manager for the sheets kept
// under it.
const int kTestSceneId = 77;

// The counters and the reply list are the evidence: a test fires a component or hands over a
// message, then reads which handler ran and how often.
class DeclaredScreen : public GameScene {
public:
    static DeclaredScreen* create() { return created(new DeclaredScreen(), kTestSceneId); }

    void onLogin(engine::Ref*) { ++logins; }
    void onPressed(engine::Ref*) { ++presses; }
    void onBack(engine::Ref*) { ++backs; }
    void onLoginReply(LoginResponse& reply) { replies.push_back(reply.result); }

    int logins = 0, presses = 0, backs = 0;
    std::vector<int> replies;

protected:
    const ScreenDeclaration* declaration() const override {
        // Built on the first call and kept for the rest of the run, so the returned pointer stays
        // valid. It is shared by all instances, which is why it names member functions and not a
        // particular screen.
        static const ScreenDeclaration declared = [] {
            ScreenDeclaration d;
            d.layout = "login/login.json";
            d.background = "login/login_bg.png";
            d.returnBar = returnTo(&DeclaredScreen::onBack);
            d.keyboardLift = 120.f;
            d.ground = engine::Color4B(1, 2, 3, 255);
            // Three kinds of binding: idField reacts to touches but has no handler, loginButton
            // calls on release and registerButton already on press.
            d.handlers = {touchable("idField"), released("loginButton", &DeclaredScreen::onLogin),
                          pressed("registerButton", &DeclaredScreen::onPressed)};
            d.pushes = {push(&DeclaredScreen::onLoginReply)};
            return d;
        }();
        return &declared;
    }
};

// A report screen: no shared set-up, a shaded background and a return bar over what it adds.
class ReportScreen : public GameScene {
public:
    static ReportScreen* create() { return created(new ReportScreen(), kTestSceneId); }
    // Replaces the usual set-up with the declared parts alone, so the tip and popup layers are
    // absent and the child list holds nothing but what the declaration names.
    bool initScene(int id) override { return initDeclaredOnly(id); }
    void onBack(engine::Ref*) {}

protected:
    const ScreenDeclaration* declaration() const override {
        static const ScreenDeclaration declared = [] {
            ScreenDeclaration d;
            d.layout = "comment/comment.json";
            d.background = "comment/qmpy_bg.jpg";
            d.backgroundShade = 90;
            d.returnBar = returnTo(&ReportScreen::onBack);
            d.returnBarZ = 10;
            return d;
        }();
        return &declared;
    }
};

class ScreenDeclarationTest : public ScreenFixture {
protected:
    static bool registered(const std::string& sheet) {
        // The list is held in one local vector, so that the iterators given to find and the end it
        // is compared with belong to the same container.
        const std::vector<std::string> all = ResourceManager::shareResourceManager()->getTmpPlistFile(kTestSceneId);
        return std::find(all.begin(), all.end(), sheet) != all.end();
    }
};

}  // namespace

TEST_F(ScreenDeclarationTest, TheBaseBuildsWhatTheDeclarationNames) {
    engine::RefPtr<DeclaredScreen> screen(DeclaredScreen::create());
    ASSERT_TRUE(screen);
    // The sheets come from the pack's list, for the layout and for the return bar.
    EXPECT_TRUE(registered("login/login.plist"));
    EXPECT_TRUE(registered("smallTollgate/return.plist"));

    UILayer* layout = screen->getUILayer();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getParent(), screen->getContent());
    // With a lift declared, the layout hangs in a container of its own instead of directly under
    // the screen, so the content can move without the screen node itself.
    EXPECT_NE(screen->getContent(), screen.get());  // the keyboard lift's container
    ASSERT_NE(screen->getKeyboardLift(), nullptr);

    // The events are fired by component name, without touches or coordinates. A release reaches
    // only the release handler and a press only the press handler, so each counter ends at 1.
    layout->fireReleasedByName("loginButton");
    layout->firePressedByName("registerButton");
    layout->fireReleasedByName("idField");  // bound without a handler
    EXPECT_EQ(screen->logins, 1);
    EXPECT_EQ(screen->presses, 1);

    LoginResponse reply;
    reply.result = 7;
    // The head carries the message number of LoginResponse, and the body is handed over directly
    // without a network. The 7 coming out in replies shows that the declared push received this
    // very message.
    Head head(0, LoginResponse::kNumber, 0, 0);
    screen->responseCallBack(&head, &reply);
    EXPECT_EQ(screen->replies, std::vector<int>{7});
}

TEST_F(ScreenDeclarationTest, ARequiredLookupFailsLoudlyAndAnOptionalOneQuietly) {
    engine::RefPtr<DeclaredScreen> screen(DeclaredScreen::create());
    ASSERT_TRUE(screen);
    // The failure counter runs on across lookups, so the test compares against its value here and
    // not against zero.
    const int before = uifind::failures();
    EXPECT_NE(screen->find<KPTextField>("idField"), nullptr);
    EXPECT_EQ(uifind::failures(), before);

    EXPECT_EQ(screen->find<KPButton>("idField"), nullptr);  // there, of another kind
    EXPECT_EQ(screen->find<KPLabel>("noSuchName"), nullptr);
    // Two failures are added: a name that exists with another type counts just like a name that
    // does not exist. The optional lookup that follows leaves the number where it is.
    EXPECT_EQ(uifind::failures(), before + 2);
    EXPECT_EQ(screen->findOptional<KPLabel>("noSuchName"), nullptr);
    EXPECT_EQ(uifind::failures(), before + 2);
    lookupFailuresAtStart = uifind::failures();  // these failures were the point
}

TEST_F(ScreenDeclarationTest, TheScreenGoingUnbindsItsHandlers) {
    // Declared outside the block so that this reference keeps the layout alive after the screen's
    // own handle has gone.
    engine::RefPtr<UILayer> layout;
    {
        engine::RefPtr<DeclaredScreen> screen(DeclaredScreen::create());
        ASSERT_TRUE(screen);
        layout = screen->getUILayer();
        frames(1);  // the pool's reference goes: the handle holds the last one
    }
    // If the layout had died with the screen, the two calls below would have nothing to prove.
    ASSERT_TRUE(layout);
    // The handler's target is gone; a tap on the layout that outlived it calls nothing.
    layout->fireReleasedByName("loginButton");
    layout->firePressedByName("registerButton");
}

TEST_F(ScreenDeclarationTest, AShadeStandsBetweenBackgroundAndLayoutAndTheReturnBarAtItsDeclaredOrder) {
    engine::RefPtr<ReportScreen> screen(ReportScreen::create());
    ASSERT_TRUE(screen);
    // Only the declaration: no host layers of the shared set-up.
    EXPECT_EQ(screen->getTipLayer(), nullptr);
    EXPECT_EQ(screen->getPopupHostLayer(), nullptr);
    EXPECT_TRUE(registered("comment/comment.plist"));

    const std::vector<engine::Node*>& children = screen->getChildren();
    // Exactly four children, in this order: background, shade, layout, return bar. An extra layer
    // from the shared set-up would change the count and shift the indices used below.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_NE(dynamic_cast<KPImageView*>(children[0]), nullptr);  // the background
    auto* shade = dynamic_cast<engine::LayerColor*>(children[1]);
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getOpacity(), 90);
    EXPECT_EQ(children[2], screen->getUILayer());
    // The first three share one z order, so the order in which they were added decides what covers
    // what. The shade therefore has to be added after the background and before the layout. The
    // return bar has its own order, 10, and comes last.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(children[i]->getZOrder(), zorder::kContent) << i;
    EXPECT_NE(dynamic_cast<UILayer*>(children[3]), nullptr);  // the return bar
    EXPECT_EQ(children[3]->getZOrder(), 10);
}

TEST_F(ScreenDeclarationTest, TheTextFieldGroupFollowsTheOpenFieldAndItsRule) {
    engine::RefPtr<DeclaredScreen> screen(DeclaredScreen::create());
    ASSERT_TRUE(screen);
    TextFieldGroup& group = screen->textFields();
    KPTextField* id = group.add(screen->getUILayer(), "idField", TextFieldGroup::Style());
    KPTextField* pw = group.add(screen->getUILayer(), "pwField", TextFieldGroup::Style());
    ASSERT_NE(id, nullptr);
    ASSERT_NE(pw, nullptr);
    // The rule says when a field is full, judged by the text it holds before the insert. With a
    // limit of three bytes, "ab" still takes a "c", while "abc" refuses a "d".
    group.setFullRule([](const KPTextField& field) { return field.getStringValue().size() >= 3; });
    KeyboardLift* lift = screen->getKeyboardLift();

    // The keyboard callbacks are called by hand with the inner text field. The group has to map it
    // back to its KPTextField for activeField and pass the inner one on to the lift.
    group.onTextFieldAttachWithIME(id->getTxtField());
    EXPECT_EQ(group.activeField(), id);
    EXPECT_EQ(lift->openField(), id->getTxtField());
    // The second field opens before the first one closes: the lift stays with the second.
    group.onTextFieldAttachWithIME(pw->getTxtField());
    // A late close of the first field must not clear the state of the second. Only the close of
    // the field that is active now, as in the next detach, resets the group and the lift to null.
    group.onTextFieldDetachWithIME(id->getTxtField());
    EXPECT_EQ(group.activeField(), pw);
    EXPECT_EQ(lift->openField(), pw->getTxtField());
    group.onTextFieldDetachWithIME(pw->getTxtField());
    EXPECT_EQ(group.activeField(), nullptr);
    EXPECT_EQ(lift->openField(), nullptr);

    pw->setText("ab");
    EXPECT_FALSE(group.onTextFieldInsertText(pw->getTxtField(), "c", 1));
    pw->setText("abc");
    EXPECT_TRUE(group.onTextFieldInsertText(pw->getTxtField(), "d", 1));
    EXPECT_FALSE(group.onTextFieldInsertText(nullptr, "d", 1));  // not one of the group's fields
}

// A line holds the layout file, a tab and its sheets separated by colons; further columns are not
// sheets.
TEST(UiSheetList, ReadsTheSheetsOfOneFile) {
    // The third line ends in a carriage return and has a third column, and neither may leak into
    // the sheet names. The fourth has a dash for no sheets, and the last has no tab at all.
    const std::string list =
        "# comment\tnot/a.json\tx\n"
        "\n"
        "a/one.json\ta/one.plist:b/two.plist\tname=KPButton\r\n"
        "a/none.json\t-\n"
        "short.json\n";
    struct Case {
        const char* file;
        std::vector<std::string> sheets;
    } cases[] = {
        {"a/one.json", {"a/one.plist", "b/two.plist"}},
        {"a/none.json", {}},
        {"not/a.json", {}},
        {"short.json", {}},
        {"missing.json", {}},
    };
    // A dash, a comment line, a line without a sheet column and an unlisted file all give the same
    // empty list, so a caller cannot tell them apart by the result.
    for (const Case& c : cases) EXPECT_EQ(uisheets::parse(list, c.file), c.sheets) << c.file;
}
