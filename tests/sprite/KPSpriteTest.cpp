// The grey-switch sprite: sheet texture names, the two programs, and the grey and light bake.
#include "SpriteFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "gameComponet/sprite/KPSprite.h"

namespace {

using KPSpriteTest = SpriteTest;

TEST_F(KPSpriteTest, SheetFramesKnowTheirTextureAndOtherSpritesDoNot) {
    sheet("ui/icons.plist", {{"star.png", 8, 8}});
    png("pics/plain.png", 4, 4);
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/icons.plist"));
    KPSprite* framed = KPSprite::createWithSpriteFrameName("star.png");
    ASSERT_NE(framed, nullptr);
    // The name the frame cache recorded: it loads the very texture the frame was cut from.
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage(framed->getTextureName()), framed->getTexture());
    EXPECT_NE(framed->getTextureName().find("ui/icons.png"), std::string::npos);
    EXPECT_FALSE(framed->isGray());
    EXPECT_EQ(KPSprite::createWithSpriteFrameName("moon.png"), nullptr);
    EXPECT_EQ(KPSprite::create("pics/none.png"), nullptr);

    captureLog();
    KPSprite* plain = KPSprite::create("pics/plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTextureName(), "");
    EXPECT_EQ(KPSprite::createWithTexture(plain->getTexture())->getTextureName(), "");
    EXPECT_NE(logged().find("kpsprite textureName is empty."), std::string::npos);
}

TEST_F(KPSpriteTest, GreyAndBackSwitchPrograms) {
    png("pics/plain.png", 4, 4);
    KPSprite* s = KPSprite::create("pics/plain.png");
    engine::ShaderCache* shaders = engine::ShaderCache::getInstance();
    s->addColorGray();
    EXPECT_TRUE(s->isGray());
    EXPECT_EQ(s->getShaderProgram(), shaders->programForKey("ShaderPositionTextureGray"));
    s->removeColorGray();
    EXPECT_FALSE(s->isGray());
    EXPECT_EQ(s->getShaderProgram(), shaders->programForKey("ShaderPositionTextureColor"));
}

// One read-back pixel (premultiplied) and what the grey and the light bake make of it.
struct BakeCase {
    const char* what;
    uint8_t in[4];
    uint8_t grey[4];
    uint8_t light[4];
};

TEST_F(KPSpriteTest, BakeWeightsAndUnpremultiplying) {
    const BakeCase cases[] = {
        {"white", {255, 255, 255, 255}, {229, 229, 229, 255}, {255, 255, 255, 255}},
        {"red", {255, 0, 0, 255}, {51, 51, 51, 255}, {255, 50, 50, 255}},
        {"green", {0, 255, 0, 255}, {102, 102, 102, 255}, {50, 255, 50, 255}},
        {"blue", {0, 0, 255, 255}, {76, 76, 76, 255}, {50, 50, 255, 255}},
        {"light cap", {205, 204, 0, 255}, {122, 122, 122, 255}, {255, 254, 50, 255}},
        // Half-transparent red as a render target holds it: colour 128 once un-premultiplied.
        {"half red", {64, 0, 0, 128}, {25, 25, 25, 128}, {178, 50, 50, 128}},
        {"clear", {0, 0, 0, 0}, {0, 0, 0, 0}, {50, 50, 50, 0}},
    };
    for (const BakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool light : {false, true}) {
            engine::Image picture(1, 1, std::vector<uint8_t>(c.in, c.in + 4));
            KPSprite::bakeGrayOrLight(picture, light);
            const uint8_t* want = light ? c.light : c.grey;
            EXPECT_EQ(picture.getData(), std::vector<uint8_t>(want, want + 4)) << (light ? "light" : "grey");
        }
    }
}

TEST_F(KPSpriteTest, BakedCopyOfADrawnSprite) {
    std::unique_ptr<engine::Renderer> gl = engine::Renderer::createGles2Headless(16, 16);
    ASSERT_TRUE(gl) << "no headless GLES 2";
    // Without a renderer there is nothing to draw into.
    sheet("ui/red.plist", {{"red.png", 6, 4}});
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/red.plist"));
    KPSprite* source = KPSprite::createWithSpriteFrameName("red.png");
    source->setPosition(engine::Vec2(300, 200));
    KPSprite* grey = KPSprite::graylightWithSprite(source, false);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->getContentSize(), engine::Size(6, 4));
    EXPECT_EQ(grey->getTextureName(), source->getTextureName());
    EXPECT_FALSE(grey->getTextureName().empty());
    EXPECT_EQ(source->getPosition(), engine::Vec2(300, 200));
    EXPECT_EQ(source->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The fixture's frames are (90, 160, 220): 0.3 x 220 + 0.4 x 160 + 0.2 x 90 = 148.
    const std::vector<uint8_t>& px = grey->getTexture()->getPixelData();
    ASSERT_GE(px.size(), 4u);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        ASSERT_EQ(px[i], 148) << i;
        ASSERT_EQ(px[i + 1], 148);
        ASSERT_EQ(px[i + 3], 255);
    }
    // A source under one pixel gives no copy rather than a 0x0 target.
    source->setContentSize(engine::Size(0.5f, 3));
    EXPECT_EQ(KPSprite::graylightWithSprite(source, true), nullptr);
    EXPECT_EQ(KPSprite::graylightWithSprite(nullptr, true), nullptr);
}

}  // namespace
