// The card flip: the two sides' timeline, the end call-back, a second flip during the first, the
// grey switch by name, the stacked card sprite, and a picture of a card half flipped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "UITestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "gameComponet/resourceManager/TextureLoadRules.h"
#include "gameComponet/sprite/KPSprite.h"
#include "gameComponet/ui/parse/componet/GraySprite.h"
#include "gameComponet/ui/parse/componet/KPCardImage.h"
#include "gameComponet/ui/parse/componet/KPCardSprite.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"

namespace {

class CardFlipTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        addFrame("card_new.png", 40, 60, engine::Color4B(255, 0, 0, 255));
        addFrame("card_old.png", 40, 60, engine::Color4B(0, 0, 255, 255));
    }
    // Whether a side faces the viewer enough to be seen.
    static bool shows(engine::Node* side) { return side->isVisible() && std::abs(side->getScaleX()) > 0.01f; }
};

}  // namespace

TEST_F(CardFlipTest, OldSideTurnsAwayThenNewSideTurnsInAndTheCallBackComesAtTheEnd) {
    KPCardImage* card = KPCardImage::create(KPSprite::createWithSpriteFrameName("card_new.png"),
                                            KPSprite::createWithSpriteFrameName("card_old.png"));
    scene->addChild(card);
    engine::Node* in = card->getInSide();
    engine::Node* out = card->getOutSide();
    EXPECT_FALSE(in->isVisible());
    EXPECT_EQ(card->getRendNode(), out);
    card->setActionOverCallBack(recorder, ENGINE_CALLFUNC_O(uitest::Recorder::onObject));

    card->openCard();
    frames(6);  // 0.1 s
    EXPECT_TRUE(shows(out));
    EXPECT_FALSE(in->isVisible());
    frames(12);  // 0.3 s
    EXPECT_FALSE(out->isVisible());
    EXPECT_TRUE(shows(in));
    EXPECT_LT(std::abs(in->getScaleX()), 0.9f);  // still turning in
    EXPECT_TRUE(recorder->objects.empty());
    frames(13);  // past 0.5 s
    EXPECT_NEAR(std::abs(in->getScaleX()), 1.f, 1e-4);
    EXPECT_FALSE(out->isVisible());
    ASSERT_EQ(recorder->objects.size(), 1u);
    EXPECT_EQ(recorder->objects[0], card);
    EXPECT_EQ(in->getParent(), card);
    EXPECT_EQ(out->getParent(), card);
    frames(1);
    // Nothing of the ended flip holds the card: its screen is its only owner again.
    EXPECT_EQ(card->getReferenceCount(), 1u);
}

TEST_F(CardFlipTest, ASecondFlipDuringTheFirstRunsItsOwnActionsAndEndsOnce) {
    KPCardImage* card = KPCardImage::createWithFrameName("card_new.png", "card_old.png");
    scene->addChild(card);
    card->setActionOverCallBack(recorder, ENGINE_CALLFUNC_O(uitest::Recorder::onObject));
    card->openCard();
    frames(9);
    card->openCard();
    EXPECT_TRUE(card->isFlipping());
    frames(40);
    EXPECT_FALSE(card->isFlipping());
    EXPECT_EQ(recorder->objects.size(), 1u);  // the first flip's end was dropped with it
    EXPECT_TRUE(shows(card->getInSide()));
    EXPECT_NEAR(std::abs(card->getInSide()->getScaleX()), 1.f, 1e-4);

    // Without a call-back the flip ends quietly.
    KPCardImage* quiet = KPCardImage::createWithFrameName("card_new.png", "card_old.png");
    scene->addChild(quiet);
    quiet->openCard();
    frames(40);
    EXPECT_FALSE(quiet->isFlipping());
}

TEST_F(CardFlipTest, GreySwitchRebuildsASideFromItsNameUnlessTheListKeepsIt) {
    KPCardImage* card = KPCardImage::createWithFrameName("card_new.png", "card_old.png");
    engine::Sprite* out = card->getOutSide();
    card->setOutImageEnable(false, {"card_old.png"});
    EXPECT_EQ(card->getOutSide(), out);
    card->setInImageEnable(false, {"card_old.png"});  // only the in side's own name counts
    EXPECT_NE(dynamic_cast<GraySprite*>(card->getInSide()), nullptr);
    EXPECT_FALSE(card->getInSide()->isVisible());  // keeps the old side's visibility
    card->setOutImageEnable(false);
    EXPECT_NE(dynamic_cast<GraySprite*>(card->getOutSide()), nullptr);
    EXPECT_TRUE(card->getOutSide()->isVisible());
    card->setOutImageEnable(true);
    EXPECT_EQ(dynamic_cast<GraySprite*>(card->getOutSide()), nullptr);

    // Sides given as sprites have no names: the switch leaves them.
    KPCardImage* plain = KPCardImage::create(KPSprite::createWithSpriteFrameName("card_new.png"),
                                             KPSprite::createWithSpriteFrameName("card_old.png"));
    engine::Sprite* plainOut = plain->getOutSide();
    plain->setOutImageEnable(false);
    EXPECT_EQ(plain->getOutSide(), plainOut);
}

TEST_F(CardFlipTest, CardSpriteSwitchesItsKeptSpritesAtTheirZOrdersAndLeavesImages) {
    KPCardSprite* side = KPCardSprite::create();
    ASSERT_NE(side->appendSpriteWithFrameName("card_new.png", 1), nullptr);
    ASSERT_NE(side->appendSpriteWithFrameName("card_old.png", 2), nullptr);
    KPImageView* image = side->appendKPImageWithFrameName("card_old.png", 3);
    EXPECT_EQ(side->appendSpriteWithFrameName("missing.png", 4), nullptr);
    EXPECT_EQ(side->getRendNode(), side->getFrameSprites()[0]);

    side->setSpriteEnable(false, {"card_old.png"});
    EXPECT_NE(dynamic_cast<GraySprite*>(side->getFrameSprites()[0]), nullptr);
    EXPECT_EQ(dynamic_cast<GraySprite*>(side->getFrameSprites()[1]), nullptr);
    side->setSpriteEnable(false);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(dynamic_cast<GraySprite*>(side->getFrameSprites()[i]), nullptr);
        EXPECT_EQ(side->getFrameSprites()[i]->getZOrder(), i + 1);
        EXPECT_EQ(side->getFrameSprites()[i]->getParent(), side);
    }
    EXPECT_EQ(image->getParent(), side);
    EXPECT_EQ(side->getChildrenCount(), 3u);

    KPCardImage* card = KPCardImage::createWithKPCardSprite(KPCardSprite::create(), side);
    EXPECT_EQ(card->getRendNode(), side->getFrameSprites()[0]);
    card->setOutImageEnable(true);
    EXPECT_EQ(dynamic_cast<GraySprite*>(side->getFrameSprites()[0]), nullptr);
}

// Number cards of the pack: one at rest (3), one a tenth of a second into its flip (the 3 turning
// away), one past half way (the 7 turning in).
TEST_F(CardFlipTest, ScreenshotOfACardHalfFlipped) {
    auto renderer = rendertest::makeHeadless(960, 640);
    ASSERT_NE(renderer, nullptr);
    engine::Director::getInstance()->setRenderer(renderer.get());
    ASSERT_TRUE(TextureLoadRules::addSpriteFramesWithFileWithPixFormate("gallery/gallery.plist"));
    scene->addChild(engine::LayerColor::create(engine::Color4B(255, 248, 225, 255)));
    KPCardImage* cards[3];
    for (int i = 0; i < 3; ++i) {
        cards[i] = KPCardImage::createWithFrameName("gl_num_7.png", "gl_num_3.png");
        cards[i]->setPosition(engine::Vec2(330.f + 150.f * i, 320));
        cards[i]->setScale(3.f);
        scene->addChild(cards[i]);
    }
    cards[2]->openCard();
    frames(16);
    cards[1]->openCard();
    frames(6);  // cards[1] at 0.1 s, cards[2] at 0.37 s
    EXPECT_TRUE(shows(cards[1]->getOutSide()));
    EXPECT_TRUE(shows(cards[2]->getInSide()));
    engine::Image shot = renderer->readPixels();
    EXPECT_TRUE(rendertest::matchesReference(shot, "card_half_flipped", 16, 0.004, "tests/ui/reference"));
    engine::Director::getInstance()->setRenderer(nullptr);
}
