// The small drawing pieces: grey sprites, the ellipse path, the particle layer, the nine-slice
// frame and the slider knob.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RenderTestSupport.h"
#include "UITestSupport.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/componet/GraySprite.h"
#include "gameComponet/ui/parse/componet/KPCursorImage.h"
#include "gameComponet/ui/parse/componet/KPEllipseAction.h"
#include "gameComponet/ui/parse/componet/KPParticle.h"
#include "gameComponet/ui/parse/componet/KPScale9.h"

namespace {
// Adds nothing to the fixture, but its own class name becomes the suite name, and outputDir()
// builds each test's folder from that name.
class SmallPiecesTest : public uitest::UIFixture {};
}  // namespace

// Opaque red, green, blue and white texels drawn at their luminance, half-transparent texels with
// their alpha kept, whatever colour or opacity the sprite is given; all grey sprites on one program.
TEST_F(SmallPiecesTest, GreySpritesDrawLuminanceWithTheTexelsAlphaOnOneSharedProgram) {
    // The director is handed only a raw pointer to this local renderer, so it is cleared at the
    // end of the test, before the renderer is destroyed.
    auto renderer = rendertest::makeHeadless(960, 640);
    ASSERT_NE(renderer, nullptr);
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(renderer.get());
    // The greys match the luma weights 0.299, 0.587 and 0.114: pure green gives 255 * 0.587 =
    // 149.7, so 150, and pure blue gives 255 * 0.114 = 29.
    struct Case {
        engine::Color4B texel;
        int grey;
    } cases[] = {{{255, 0, 0, 255}, 76}, {{0, 255, 0, 255}, 150}, {{0, 0, 255, 255}, 29}, {{255, 255, 255, 255}, 255}};
    // An opaque black ground, added first so that it lies beneath every sprite.
    scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
    GraySprite* sprites[4];
    for (int i = 0; i < 4; ++i) {
        addFrame("grey_case_" + std::to_string(i) + ".png", 20, 20, cases[i].texel);
        sprites[i] = GraySprite::createWithSpriteFrameName("grey_case_" + std::to_string(i) + ".png");
        ASSERT_NE(sprites[i], nullptr);
        // Anchored at the bottom left, sprite i covers x from 20 * i to 20 * i + 20 and y from 0
        // to 20, so the four stand side by side without overlapping.
        sprites[i]->setAnchorPoint(engine::Vec2(0, 0));
        sprites[i]->setPosition(engine::Vec2(20.f * i, 0));
        scene->addChild(sprites[i]);
    }
    // These two must have no effect. An ordinary sprite would multiply the red texel by the green
    // tint and come out black, and would blend the second one down to a fifth of its strength, yet
    // the pixels below are still expected at 76 and 150.
    sprites[0]->setColor(engine::Color3B(0, 255, 0));
    sprites[1]->setOpacity(50);
    // Compares pointers, not behaviour: two sprites made from different frames must hold the very
    // same program object.
    EXPECT_EQ(sprites[0]->getShaderProgram(), sprites[3]->getShaderProgram());
    EXPECT_EQ(sprites[0]->getShaderProgram(), GraySprite::grayProgram());
    // Transparent texels stay transparent over what lies beneath.
    addFrame("grey_clear.png", 20, 20, engine::Color4B(0, 0, 0, 0));
    GraySprite* clear = GraySprite::createWithSpriteFrameName("grey_clear.png");
    clear->setAnchorPoint(engine::Vec2(0, 0));
    clear->setPosition(engine::Vec2(100, 0));
    // Added before the clear sprite and at the same spot, so its colour can only be read back if
    // the transparent texels let it through.
    auto* under = engine::LayerColor::create(engine::Color4B(200, 40, 40, 255), 20, 20);
    under->setPosition(engine::Vec2(100, 0));
    scene->addChild(under);
    scene->addChild(clear);
    frames(1);
    engine::Image shot = renderer->readPixels();
    // Rows count from the top of the image while design points count from the bottom, so row 630
    // of 640 is about y = 10, the middle of a 20-high sprite. Each pixel takes four bytes.
    auto pixel = [&](int x, int y) { return shot.getData().data() + (static_cast<std::size_t>(y) * shot.getWidth() + x) * 4; };
    for (int i = 0; i < 4; ++i) {
        const uint8_t* p = pixel(20 * i + 10, 630);
        EXPECT_NEAR(p[0], cases[i].grey, 2) << i;
        EXPECT_NEAR(p[1], cases[i].grey, 2) << i;
        EXPECT_NEAR(p[2], cases[i].grey, 2) << i;
    }
    EXPECT_NEAR(pixel(110, 630)[0], 200, 2);
    EXPECT_NEAR(pixel(110, 630)[1], 40, 2);
    director->setRenderer(nullptr);

    EXPECT_EQ(GraySprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(GraySprite::create("no/such/file.png"), nullptr);
}

TEST_F(SmallPiecesTest, EllipseRunsLeftTopRightBottomAndBackAndSurvivesAWrongSecondLength) {
    const engine::Vec2 centre(100, 100);
    // The last length acts as the distance from centre to focus. With 5 and 3 the half height is
    // sqrt(25 - 9) = 4, hence y = 104 at a quarter turn. With 3 and 5 the root would be of -16,
    // and the expected y stays at 100 instead of becoming NaN.
    struct Case {
        float t, a, b, x, y;
    } cases[] = {{0.f, 50, 0, 50, 100},   {0.25f, 50, 0, 100, 150}, {0.5f, 50, 0, 150, 100},
                 {1.f, 50, 0, 50, 100},   {0.25f, 5, 3, 100, 104},  {0.25f, 3, 5, 100, 100}};
    for (const Case& c : cases) {
        const engine::Vec2 p = KPEllipseAction::pointAt(c.t, centre, c.a, c.b);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.t << " " << c.a << " " << c.b;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.t << " " << c.a << " " << c.b;
    }
    engine::Node* star = engine::Node::create();
    scene->addChild(star);
    star->runAction(KPEllipseAction::actionWithDuration(1.f, centre, 50, 0));
    // Fifteen frames of 1/60 s are a quarter of the one-second lap, the top of the circle. One
    // frame more or less would move x by about 5, far outside the tolerance.
    frames(15);
    EXPECT_NEAR(star->getPosition().x, 100, 0.5);
    EXPECT_NEAR(star->getPosition().y, 150, 0.5);
}

TEST_F(SmallPiecesTest, ParticleRegistersItsPictureForTheSceneAndShowsNothingWithoutADescription) {
    ResourceManager* registry = ResourceManager::shareResourceManager();
    // The registry is shared by the whole process, so scene 1 is emptied first; otherwise a
    // picture left by earlier code could satisfy the check below.
    registry->removeScene(1);
    KPParticle* particle = KPParticle::create(1, "particle/weiraoxingxing_particles.plist");
    ASSERT_NE(particle->getSystem(), nullptr);
    scene->addChild(particle);
    const std::vector<std::string> images = registry->getSceneLoadedImage(1);
    EXPECT_NE(std::find(images.begin(), images.end(), "particle/weiraoxingxing_particles.png"), images.end());
    // The picture's name is the description's with its extension replaced by .png; a name without
    // an extension simply gets it appended.
    EXPECT_EQ(KPParticle::textureNameOf("noextension"), "noextension.png");
    frames(30);
    EXPECT_GT(particle->getSystem()->getParticleCount(), 0u);

    // A missing description still gives a node, only without a system inside, so callers need no
    // null check and the setters below must cope with having nothing to act on.
    KPParticle* empty = KPParticle::create(1, "particle/missing.plist");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSystem(), nullptr);
    empty->setDuration(1);
    empty->setLife(1);
    empty->setAutoRemoveOnFinish(true);

    // A finished system takes its layer with it.
    KPParticle* burst = KPParticle::create(1, "particle/weiraoxingxing_particles.plist");
    scene->addChild(burst);
    burst->setDuration(0.1f);
    // Emission stops after 0.1 s, but the system finishes only when its last particles have died,
    // so the test runs 90 frames, or 1.5 s.
    burst->setAutoRemoveOnFinish(true);
    // Keeps the object alive after its parent drops it, so getParent() can still be asked; the
    // release below balances this.
    burst->retain();
    frames(90);
    EXPECT_EQ(burst->getParent(), nullptr);
    burst->release();
    registry->removeScene(1);
}

TEST_F(SmallPiecesTest, NineSliceFrameAndSliderKnob) {
    addFrame("panel9.png", 30, 30);
    KPScale9* frame = KPScale9::create("panel9.png", 200, 80);
    ASSERT_NE(frame->getSprite(), nullptr);
    EXPECT_EQ(frame->getSprite()->getContentSize().width, 200);
    // As with the particle layer, an unknown picture gives an object with an empty inside, not
    // null.
    EXPECT_EQ(KPScale9::create("no_frame.png", 10, 10)->getSprite(), nullptr);

    addFrame("knob.png", 20, 20);
    KPCursorImage* knob = KPCursorImage::create("knob.png");
    scene->addChild(knob);
    // The track runs from x = 100 to x = 200, so half way is 150.
    knob->setLength(100);
    knob->setCursorPosition(engine::Vec2(100, 100));
    knob->setPercent(0.5f, true);
    EXPECT_NEAR(knob->getRendNode()->convertToWorldSpaceAR(engine::Vec2()).x, 150, 1e-3);

    ASSERT_TRUE(knob->onTouchPressed(engine::Vec2(150, 100), true));
    // The knob is held to the track but the percentage is not: x = 230 leaves the knob at 200 and
    // reports (230 - 100) / 100 = 1.3. The last move is 90 above the track and is ignored;
    // followed, it would have given 0.2.
    struct Move {
        float x, y, knobX, percent;
    } moves[] = {{170, 105, 170, 0.7f}, {230, 100, 200, 1.3f}, {60, 100, 100, -0.4f}, {120, 190, 100, -0.4f}};
    for (const Move& m : moves) {
        knob->onTouchMove(engine::Vec2(m.x, m.y));
        EXPECT_NEAR(knob->getRendNode()->convertToWorldSpaceAR(engine::Vec2()).x, m.knobX, 1e-3) << m.x;
        EXPECT_NEAR(knob->getPercent(), m.percent, 1e-4) << m.x;
    }
    knob->onTouchReleased(engine::Vec2());
    // Would give 0.8 if the drag were still on.
    knob->onTouchMove(engine::Vec2(180, 100));
    EXPECT_NEAR(knob->getPercent(), -0.4f, 1e-4);  // not pressed: not dragged
    EXPECT_FALSE(knob->onTouchPressed(engine::Vec2(400, 400), true));
    KPCursorImage* copy = dynamic_cast<KPCursorImage*>(knob->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTextureName(), "knob.png");
    EXPECT_EQ(copy->getStartPos(), knob->getStartPos());
}
