// The game's texture loading rules: pixel format from the file name, the placeholder for a
// missing image, the requested name, and sheets loaded once with their texture's name.
#include <gtest/gtest.h>

#include "TextureFixture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

using engine::PixelFormat;
using engine::Texture2D;

TEST(PixelFormatRule, FormatWordBetweenLastUnderscoreAndLastDot) {
    // With no "." after the last "_", the word runs to the end of the name. In
    // "dir_rgb565/file.png" the last "_" is in the directory, so the word is "rgb565/file", which
    // is no format. Unknown words, upper case and names without "_" all give RGBA8888.
    const struct {
        const char* name;
        PixelFormat format;
    } cases[] = {
        {"character/boy/boy_run_rgba4444.png", PixelFormat::RGBA4444},
        {"a_rgba8888.png", PixelFormat::RGBA8888},
        {"a_rgb8888.jpg", PixelFormat::RGB888},
        {"map_bg_rgb565.png", PixelFormat::RGB565},
        {"mask_a8.png", PixelFormat::A8},
        {"grey_i8.png", PixelFormat::I8},
        {"grey_ai88.png", PixelFormat::AI88},
        {"b_rgb5a1.png", PixelFormat::RGB5A1},
        {"b_rgb565", PixelFormat::RGB565},            // no "." after the "_": to the end
        {"b_rgb5a1.pvr.ccz", PixelFormat::RGBA8888},  // the last "." makes the word "rgb5a1.pvr"
        {"dir_rgb565/file.png", PixelFormat::RGBA8888},
        {"b_RGB565.png", PixelFormat::RGBA8888},
        {"items/pic_00001.png", PixelFormat::RGBA8888},
        {"plain.png", PixelFormat::RGBA8888},
        {"", PixelFormat::RGBA8888},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextureLoadRules::pixelFormatForName(c.name), c.format) << c.name;
        // Asynchronous loads follow the same rule.
        EXPECT_EQ(engine::TextureCache::pixelFormatFromName(c.name), c.format) << c.name;
    }
}

using TextureRules = TextureTest;

TEST_F(TextureRules, ImageTakesTheFormatOfItsNameAndTheDefaultReturns) {
    png("pics/btn_rgb565.png");
    png("pics/plain.png");
    Texture2D* t = TextureLoadRules::addImageWithPixFomate("pics/btn_rgb565.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelFormat(), PixelFormat::RGB565);
    EXPECT_EQ(t->getRequestedName(), "pics/btn_rgb565.png");
    // The default is shared by the whole process. Left at RGB565, it would carry over to images
    // whose names ask for no format.
    EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA8888);
    // The cache key is the full path, while getRequestedName keeps the relative name the caller
    // passed.
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey(full("pics/btn_rgb565.png")), t);

    Texture2D* plain = TextureLoadRules::addImageWithPixFomate("pics/plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getPixelFormat(), PixelFormat::RGBA8888);
    // A second request hands out the cached texture.
    EXPECT_EQ(TextureLoadRules::addImageWithPixFomate("pics/btn_rgb565.png"), t);
    // Three requests, two textures.
    EXPECT_EQ(engine::TextureCache::getInstance()->textureCount(), 2u);
}

TEST_F(TextureRules, MissingImageGetsThePlaceholderUnderItsOwnPath) {
    // Must run before the placeholder is written. The same name succeeds two lines further on, so
    // the failure is not remembered.
    EXPECT_EQ(TextureLoadRules::addImageWithPixFomate("pics/none.png"), nullptr);  // no placeholder either
    png(TextureLoadRules::kPlaceholderImage);
    Texture2D* t = TextureLoadRules::addImageWithPixFomate("pics/none.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getRequestedName(), "pics/none.png");
    // The placeholder is cached once under its own path and nothing is stored under the missing
    // name. An empty name therefore gets the same texture.
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey(full(TextureLoadRules::kPlaceholderImage)),
              t);
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("pics/none.png"), nullptr);
    EXPECT_EQ(TextureLoadRules::addImageWithPixFomate(""), t);

    // An undecodable file is no texture.
    writeText("pics/broken.png", "not a png");
    EXPECT_EQ(TextureLoadRules::addImageWithPixFomate("pics/broken.png"), nullptr);
}

TEST_F(TextureRules, SheetLoadsOnceAndFramesKnowTheirTexture) {
    png("sheets/hero_rgba4444.png");
    sheet("sheets/hero.plist", "hero_rgba4444.png", "hero_");
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(TextureLoadRules::addSpriteFramesWithFileWithPixFormate("sheets/hero.plist"));
    ASSERT_NE(frames->spriteFrameByName("hero_1.png"), nullptr);
    // The sheet names just "hero_rgba4444.png"; the directory of the sheet is put in front. The
    // pixel format also follows this texture name, as "hero.plist" has no format word.
    EXPECT_EQ(frames->spriteFrameByName("hero_1.png")->getTextureFileName(), "sheets/hero_rgba4444.png");
    Texture2D* texture = engine::TextureCache::getInstance()->textureForKey(full("sheets/hero_rgba4444.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGBA4444);
    EXPECT_EQ(frames->frameCount(), 2u);

    // Loaded twice: the frames are added once and the texture is not made again.
    engine::TextureCache::getInstance()->removeTextureForKey(full("sheets/hero_rgba4444.png"));
    ASSERT_TRUE(TextureLoadRules::addSpriteFramesWithFileWithPixFormate("sheets/hero.plist"));
    EXPECT_EQ(frames->frameCount(), 2u);
    EXPECT_EQ(engine::TextureCache::getInstance()->textureCount(), 0u);
}

TEST_F(TextureRules, SheetWithoutTextureNameUsesItsOwnNameAsPng) {
    png("sheets/ui_rgb565.png");
    sheet("sheets/ui_rgb565.plist", "", "ui_");
    // Without a name in the metadata, the sheet's own path is used with .plist replaced by .png.
    EXPECT_EQ(TextureLoadRules::textureFileOfSheet("sheets/ui_rgb565.plist"), "sheets/ui_rgb565.png");
    ASSERT_TRUE(TextureLoadRules::addSpriteFramesWithFileWithPixFormate("sheets/ui_rgb565.plist"));
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->spriteFrameByName("ui_2.png")->getTextureFileName(),
              "sheets/ui_rgb565.png");

    // A sheet whose texture is missing (and no placeholder) or that is missing itself adds nothing.
    sheet("sheets/lost.plist", "lost.png", "lost_");
    EXPECT_FALSE(TextureLoadRules::addSpriteFramesWithFileWithPixFormate("sheets/lost.plist"));
    EXPECT_FALSE(TextureLoadRules::addSpriteFramesWithFileWithPixFormate("sheets/none.plist"));
    // The plist itself is readable, so this shows that its frames are not left registered when the
    // texture fails.
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("lost_1.png"));
}
