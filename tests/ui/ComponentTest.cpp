// The component base, buttons, panels, image views, the loading bar and the number label.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"
#include "gameComponet/ui/parse/componet/KPNumber.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPTextButton.h"
#include "gameComponet/ui/parse/componet/KPTextField.h"
#include "gameComponet/ui/parse/componet/UIPicture.h"
#include "gameComponet/ui/parse/componet/VectorFind.h"

namespace {

using uitest::UIFixture;

// Parse copies the text into the document, so the values outlive the string passed in. The
// document itself is moved out, as it cannot be copied.
rapidjson::Document options(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    return doc;
}

// Gives the tests three 100x50 frames for a button's resting, pressed and disabled looks and a
// 20x20 star for rows of pictures. Sizes and positions expected below are worked out from these.
class ComponentTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        addFrame("n.png", 100, 50);
        addFrame("p.png", 100, 50);
        addFrame("d.png", 100, 50);
        addFrame("star.png", 20, 20);
    }
    KPPanel* namedPanel(const std::string& name) {
        KPPanel* panel = KPPanel::create();
        panel->setName(name);
        return panel;
    }
};

}  // namespace

TEST_F(ComponentTest, TheHitRuleCountsTheLeftAndTopEdgesAndGrowsWithScaleFromTheBottomLeft) {
    KPPanel* panel = KPPanel::create();
    panel->setContentSize(engine::Size(100, 50));
    // At scale 1 the box spans 200 to 300 across and 100 to 150 up. A point right on the bottom
    // edge misses, while points on the other three edges hit.
    panel->setPosition(engine::Vec2(200, 100));
    scene->addChild(panel);
    struct Case {
        float scale;
        engine::Vec2 point;
        bool hits;
    } cases[] = {
        {1, {250, 100}, false},  // bottom edge
        {1, {200, 120}, true},   // left edge
        {1, {250, 150}, true},   // top edge
        {1, {300, 120}, true},   // right edge
        {1, {301, 120}, false},
        {1, {250, 151}, false},
        // Scaled by 2 the local point is compared with the scaled box: twice the drawn area.
        {2, {590, 290}, true},
        {2, {601, 290}, false},
        {2, {399, 110}, true},
    };
    // At scale 2 the point (590, 290) lies 390 and 190 from the corner, which is 195 and 95 in
    // local units, inside the scaled box of 200 by 100. At 601 across the local value is 200.5,
    // just outside.
    for (const Case& c : cases) {
        panel->setScale(c.scale);
        EXPECT_EQ(panel->hitTest(c.point), c.hits) << c.scale << " " << c.point.x << "," << c.point.y;
    }
}

TEST_F(ComponentTest, NameSearchLooksAtChildrenFirstAndNotBelowPlainNodes) {
    KPPanel* root = namedPanel("root");
    KPPanel* first = namedPanel("ok");
    KPPanel* second = namedPanel("ok");
    // A third panel of the same name, one level deeper, which must not be returned in place of the
    // first direct child.
    second->addChild(namedPanel("ok"));
    KPPanel* deep = namedPanel("middle");
    deep->addChild(namedPanel("deepOnly"));
    // The search goes down through components, which is how deepOnly is found, but stops at a
    // plain node, so the panel inside this one stays out of reach.
    engine::Node* plain = engine::Node::create();
    plain->addChild(namedPanel("hidden"));
    root->addChild(first);
    root->addChild(second);
    root->addChild(deep);
    root->addChild(plain);
    EXPECT_EQ(root->getComponentByName("ok"), first);
    EXPECT_NE(root->getComponentByName("deepOnly"), nullptr);
    EXPECT_EQ(root->getComponentByName("hidden"), nullptr);
    EXPECT_EQ(root->getComponentByName("root"), nullptr);  // the component itself is not compared
}

TEST_F(ComponentTest, PositionsAreRememberedAndClonesSitAtTheDesignPosition) {
    auto o =
        options("{\"name\":\"row\",\"x\":30,\"y\":40,\"width\":10,\"height\":10,\"tag\":7,\"ZOrder\":3}");
    KPPanel* panel = KPPanel::create(o);
    // setPosition also changes the remembered position, the next call moves the panel without
    // touching it. That leaves (100, 100) remembered while the panel stands at (500, 500).
    panel->setPosition(engine::Vec2(100, 100));
    panel->setPositionNoSetOriginalPosition(engine::Vec2(500, 500));
    EXPECT_EQ(panel->getOriginalPosition(), engine::Vec2(100, 100));
    panel->userTexts.push_back("id");
    KPComponent* copy = panel->clone();
    ASSERT_NE(copy, nullptr);
    // The copy takes its place from the description, so neither move of the original shows in it.
    // The texts added after creation are not carried over either.
    EXPECT_EQ(copy->getPosition(), engine::Vec2(30, 40));
    EXPECT_EQ(copy->getOriginalPosition(), engine::Vec2(30, 40));
    EXPECT_EQ(copy->getComponentName(), "row");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getZOrder(), 3);
    EXPECT_TRUE(copy->userTexts.empty());
}

TEST_F(ComponentTest, AButtonWithoutPressedPictureGrowsWhilePressedAndGreysWithoutDisabledPicture) {
    KPButton* button = KPButton::create("n.png");
    engine::Sprite* normal = button->getNormalImage();
    normal->setScale(0.5f);  // a screen's own scale is what the release restores
    // The press returns false, yet it takes effect: the picture grows from 0.5 to 0.6.
    EXPECT_FALSE(button->onTouchPressed(engine::Vec2(), true));
    EXPECT_FLOAT_EQ(normal->getScale(), 0.6f);
    button->onTouchPressed(engine::Vec2(), true);  // a second press changes nothing
    EXPECT_FLOAT_EQ(normal->getScale(), 0.6f);
    // A release far outside the button restores the scale just the same, so a finger that slides
    // off leaves no enlarged picture.
    button->onTouchReleased(engine::Vec2(999, 999));
    EXPECT_FLOAT_EQ(normal->getScale(), 0.5f);
    button->onTouchReleased(engine::Vec2());  // never pressed: nothing
    EXPECT_FLOAT_EQ(normal->getScale(), 0.5f);

    button->setEnable(false);
    EXPECT_TRUE(UIPicture::isGrey(normal));
    EXPECT_EQ(button->getRendNode(), nullptr);  // cannot be hit
    // A press on a disabled button must leave the press state at 0, or a later release would have
    // something to undo.
    button->onTouchPressed(engine::Vec2(), true);
    EXPECT_EQ(button->getPressState(), 0);
    button->setEnable(true);
    // The same sprite is greyed and coloured again in place, so the pointer taken at the start
    // stays the button's picture throughout.
    EXPECT_FALSE(UIPicture::isGrey(normal));
    EXPECT_EQ(button->getRendNode(), normal);

    // A pressed name equal to the resting one is no pressed picture.
    EXPECT_EQ(KPButton::create("n.png", "n.png", "n.png")->getPressedImage(), nullptr);
}

TEST_F(ComponentTest, PressedAndDisabledPicturesSwapAndACaptionStaysOnTop) {
    auto o = options(
        "{\"name\":\"b\",\"normal\":\"n.png\",\"pressed\":\"p.png\",\"disabled\":\"d.png\",\"text\":\"OK\"}");
    KPTextButton* button = KPTextButton::create(o);
    // A picture counts as shown when it is a child of the button. The ones not in use are detached
    // but still returned by the getters, so testing for null alone would not tell them apart.
    auto shown = [&](engine::Sprite* s) { return s && s->getParent() == button; };
    button->onTouchPressed(engine::Vec2(), true);
    EXPECT_TRUE(shown(button->getPressedImage()));
    EXPECT_FALSE(shown(button->getNormalImage()));
    EXPECT_EQ(button->getRendNode(), button->getPressedImage());
    // Cancelling brings the resting picture back and clears the press state, like a release.
    button->onTouchCancelled();
    EXPECT_TRUE(shown(button->getNormalImage()));
    EXPECT_EQ(button->getPressState(), 0);

    button->setEnable(false);
    EXPECT_TRUE(shown(button->getDisabledImage()));
    EXPECT_FALSE(shown(button->getNormalImage()));
    // Swapping the pictures must not take the caption off the button.
    EXPECT_EQ(button->getCaption()->getParent(), button);
    EXPECT_EQ(button->getRendNode(), button->getDisabledImage());

    // Tabs: the pictures swap roles; the release that follows a swap while pressed does nothing.
    button->setEnable(true);
    engine::Sprite* oldPressed = button->getPressedImage();
    // The press shows the pressed picture, and the swap makes that same picture the resting one.
    // If the release then undid the press in the usual way, the tab would show the wrong picture.
    button->onTouchPressed(engine::Vec2(), true);
    button->revertNormalAndPressImage();
    EXPECT_EQ(button->getNormalImage(), oldPressed);
    EXPECT_TRUE(shown(oldPressed));
    button->onTouchReleased(engine::Vec2());
    EXPECT_TRUE(shown(oldPressed));

    KPComponent* copy = button->clone();
    auto* copied = dynamic_cast<KPTextButton*>(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getCaption()->getTxt(), "OK");
    // The copy has the name n.png for its resting picture although the original's pictures have
    // swapped roles by now.
    EXPECT_EQ(copied->getNormalName(), "n.png");
}

TEST_F(ComponentTest, AButtonPanelHandsPressReleaseAndEnableToItsButtonsAndClonesWithoutTextFields) {
    auto o = options("{\"name\":\"row\",\"width\":300,\"height\":60,\"clipAble\":true}");
    KPButtonPanel* row = KPButtonPanel::create(o);
    KPButton* a = KPButton::create("n.png", "p.png");
    KPButton* b = KPButton::create("n.png", "p.png", "d.png");
    row->addChild(a);
    row->addChild(b);
    row->addChild(KPTextField::create(100, 30));
    row->onTouchPressed(engine::Vec2(), true);
    EXPECT_EQ(a->getPressState(), 1);
    EXPECT_EQ(b->getPressState(), 1);
    // The row passes the press on and keeps no press state of its own.
    EXPECT_EQ(row->getPressState(), 0);
    row->onTouchReleased(engine::Vec2());
    EXPECT_EQ(a->getPressState(), 0);
    row->setEnable(false);
    EXPECT_FALSE(a->isEnabled());
    // Disabling reaches the buttons too: b has a disabled picture, which is now attached to it.
    EXPECT_EQ(b->getDisabledImage()->getParent(), b);

    KPComponent* copy = row->clone();
    ASSERT_NE(dynamic_cast<KPButtonPanel*>(copy), nullptr);
    // Three children went in and two come out.
    EXPECT_EQ(copy->getChildrenCount(), 2u);  // the text field has no clone
    // The description asks for clipping, but the copy does not clip.
    EXPECT_FALSE(static_cast<KPPanel*>(copy)->isClip());

    EXPECT_FALSE(vectorFind({}, "a"));
    EXPECT_TRUE(vectorFind({"x", "a", "y"}, "a"));
}

TEST_F(ComponentTest, ImageViewsFromFramesOrFilesGreyWhenDisabledAndFlipNineSlicesBySign) {
    addImageFile("photo.png", 40, 30);
    KPImageView* fromFile = KPImageView::createImageName("photo.png", 12, true);
    ASSERT_NE(fromFile->getSprite(), nullptr);
    // Without a size in the call, the view takes that of the file.
    EXPECT_EQ(fromFile->getSize(), engine::Size(40, 30));
    fromFile->setEnable(false);
    EXPECT_TRUE(UIPicture::isGrey(fromFile->getSprite()));
    fromFile->changeFrameName("star.png");
    EXPECT_FALSE(UIPicture::isGrey(fromFile->getSprite()));  // the new picture comes in colour
    // Changing the picture does not enable the view, so its look and its state differ at this
    // point.
    EXPECT_FALSE(fromFile->isEnabled());

    auto o = options(
        "{\"fileNameData\":{\"path\":\"ui/pics/star.png\"},\"scale9Enable\":true,"
        "\"scale9Width\":80,\"scale9Height\":60,\"flipX\":true}");
    KPImageView* nine = KPImageView::create(o);
    ASSERT_NE(nine->getNineSlice(), nullptr);
    // The folders in the path are dropped and the last part is the frame name. The size comes from
    // the scale9 values, 80 by 60, not from the 20x20 frame.
    EXPECT_EQ(nine->getImageName(), "star.png");
    EXPECT_EQ(nine->getSize(), engine::Size(80, 60));
    EXPECT_TRUE(nine->isFlipX());
    EXPECT_LT(nine->getNineSlice()->getScaleX(), 0);

    KPImageView* missing = KPImageView::createWithFrameName("nothing.png");
    // A frame that does not exist still gives a view, with no picture and no size, so callers must
    // expect a null render node.
    EXPECT_EQ(missing->getRendNode(), nullptr);
    EXPECT_EQ(missing->getSize(), engine::Size(0, 0));

    // Three 20-point stars centred on the panel's origin.
    KPImagePanel* stars = KPImagePanel::create();
    for (int i = 0; i < 3; ++i) stars->apendComponent(KPImageView::createWithFrameName("star.png"));
    ASSERT_NE(stars->getRowLayer(), nullptr);
    // Three stars make a row 60 wide, so centring puts it at -30, and the third star starts at 2 *
    // 20 = 40. With the anchor at the right end the whole width counts, which gives -60.
    EXPECT_EQ(stars->getRowLayer()->getPosition(), engine::Vec2(-30, 0));
    EXPECT_EQ(stars->getRowLayer()->getChildren()[2]->getPosition(), engine::Vec2(40, 0));
    stars->setAnchPoint(engine::Vec2(1, 0.5f));
    EXPECT_EQ(stars->getRowLayer()->getPosition(), engine::Vec2(-60, 0));
}

TEST_F(ComponentTest, ImageFilesAreRegisteredUnderTheirSceneOnlyWhileWidgetImagesAreRegistered) {
    addImageFile("reg.png", 8, 8);
    addImageFile("bar.png", 300, 20);
    ResourceManager* resources = ResourceManager::shareResourceManager();
    // Other tests' loading bars register under scene 0 (no scene made yet): only changes count there.
    const size_t atZero = resources->getSceneLoadedImage(0).size();
    GameInfo* info = GameInfo::shareGameInfo();
    // The first round runs with registering off and must leave both scenes empty. It has to come
    // first, as entries from the second round would stay in the lists.
    info->registerWidgetImages = 0;
    KPImageView::createImageName("reg.png", 71, true);
    // The loading bar is given no scene number, so its file goes under the scene created last,
    // whereas the image view is told its scene, 71, in the call.
    SceneManager::shareSceneManager()->lastCreatedSceneId = 72;
    KPLoadingBar::create(options("{\"texture\":\"bar.png\"}"));
    EXPECT_TRUE(resources->getSceneLoadedImage(71).empty());
    EXPECT_TRUE(resources->getSceneLoadedImage(72).empty());
    info->registerWidgetImages = 1;
    KPImageView::createImageName("reg.png", 71, true);
    KPLoadingBar::create(options("{\"texture\":\"bar.png\"}"));
    EXPECT_EQ(resources->getSceneLoadedImage(71), std::vector<std::string>{"reg.png"});
    EXPECT_EQ(resources->getSceneLoadedImage(72), std::vector<std::string>{"bar.png"});
    // Description image views never register their file.
    KPImageView::create(options("{\"fileName\":\"reg.png\"}"));
    EXPECT_EQ(resources->getSceneLoadedImage(0).size(), atZero);
    EXPECT_EQ(resources->getSceneLoadedImage(72), std::vector<std::string>{"bar.png"});
    // The resource manager is shared, so the two made-up scenes are removed again before other
    // tests use it.
    resources->removeScene(71);
    resources->removeScene(72);
}

TEST_F(ComponentTest, LoadingBarsShowTheirShareAndStandOnTheirCentre) {
    addImageFile("bar.png", 300, 20);
    KPLoadingBar* bar = KPLoadingBar::create(options("{\"texture\":\"bar.png\",\"x\":480,\"percent\":50}"));
    auto* sprite = dynamic_cast<engine::Sprite*>(bar->getRendNode());
    ASSERT_NE(sprite, nullptr);
    // Half of the 300 wide picture is drawn: the bar cuts the texture rectangle to 150 and does
    // not squeeze the picture.
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 150, 20));
    EXPECT_EQ(bar->getPosition(), engine::Vec2(330, 0));  // 480 - 300 / 2
    for (float outside : {101.f, -1.f}) {
        // A share outside 0 to 100 is ignored, not clamped: the bar stays at 50 percent.
        bar->setPercent(outside);
        EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 150, 20)) << outside;
    }
    EXPECT_EQ(bar->getBarPosPoint(), engine::Vec2(330 - 3, 0));

    // A nine-slice bar of 400 held at its right end: the bar's right end at 680, filled leftwards.
    KPLoadingBar* right = KPLoadingBar::create(
        options("{\"texture\":\"bar.png\",\"x\":480,\"width\":400,\"height\":20,\"direction\":1,"
                "\"scale9Enable\":true,\"scale9Width\":400,\"scale9Height\":20,\"percent\":40}"));
    auto* nine = dynamic_cast<engine::Scale9Sprite*>(right->getRendNode());
    ASSERT_NE(nine, nullptr);
    // The description's x is the centre of the bar, so a bar held at its right end stands at 480 +
    // 400 / 2 = 680. Its filled part is 40 percent of 400, or 160.
    EXPECT_EQ(right->getPosition(), engine::Vec2(680, 0));
    EXPECT_EQ(nine->getAnchorPoint(), engine::Vec2(1, 0.5f));
    EXPECT_EQ(nine->getContentSize(), engine::Size(160, 20));
    auto* copy = dynamic_cast<KPLoadingBar*>(right->clone());
    ASSERT_NE(copy, nullptr);
    // The copy must not shift by half the width a second time, which would put it at 880.
    EXPECT_EQ(copy->getPosition(), engine::Vec2(680, 0));
    EXPECT_EQ(copy->getRendNode()->getContentSize(), engine::Size(160, 20));
}

TEST_F(ComponentTest, NumbersAreRowsOfDigitFramesPlacedByTheirAnchor) {
    for (const char* digit : {"num_-.png", "num_2.png", "num_5.png"}) addFrame(digit, 12, 18);
    addFrame("num_x.png", 16, 18);
    KPNumber* number = KPNumber::create(-25, "num_", "sheet.plist", "x");
    // The row holds four frames: the 16 wide sign x in front, then the minus, 2 and 5 at 12 each,
    // 52 together. Centred, it starts at -26.
    EXPECT_EQ(number->getWidth(), 16 + 3 * 12);
    EXPECT_EQ(number->getSize(), engine::Size(52, 18));
    EXPECT_EQ(number->getContainer()->getPosition(), engine::Vec2(-26, 0));
    number->setAnchPoint(engine::Vec2(0, 0.5f));
    EXPECT_EQ(number->getContainer()->getPosition(), engine::Vec2(0, 0));
    number->setAnchPoint(engine::Vec2(0.7f, 0.5f));  // no such anchor: it stays
    EXPECT_EQ(number->getContainer()->getPosition(), engine::Vec2(0, 0));
}
