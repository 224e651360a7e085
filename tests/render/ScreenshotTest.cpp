// Small scenes drawn headless and compared with the committed pictures in reference/.
#include <gtest/gtest.h>

#include "ArtGenerator.h"
#include "RenderTestSupport.h"
#include "SheetPacker.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NumberObject.h"
#include "engine/base/StringObject.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace engine;

namespace {

// Each fixture test gets a fresh renderer, a root node and a small sheet of three pictures, hangs
// its nodes under the root and draws one 160 x 120 frame. The frame is compared with a stored
// picture, and most tests also sample a few pixels or counters that state what the scene is about.
// The order matters: caches are reset before the renderer is made, the sheet is registered before
// a test asks for a frame by name, and the root is released before the caches are reset again. The
// last test stands outside the fixture and checks the comparison itself.
constexpr int W = 160, H = 120;

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        rendertest::resetCaches();
        r_ = rendertest::makeHeadless(W, H);
        ASSERT_TRUE(r_) << "no headless GLES 2";
        r_->setClearColor(Color4F(0.2f, 0.2f, 0.25f, 1.f));
        root_ = Node::create();
        // The fixture's own reference, given back in TearDown.
        root_->retain();
        // A failed ASSERT in makeSheet returns only from makeSheet. Keep this call last: the
        // recorded fatal failure then makes gtest skip the test body.
        makeSheet();
    }
    void TearDown() override {
        // gtest runs TearDown even when SetUp stopped early, and root_ is still null if no
        // renderer could be made.
        if (root_)
            root_->release();
        rendertest::resetCaches();
    }

    // Three placeholder pictures packed into one sheet, as the pack build makes them.
    void makeSheet() {
        std::vector<sheetpack::PackInput> in;
        std::string font = FontRasterizer::fontFileForName("Arial");
        ASSERT_FALSE(font.empty()) << "the pack's font is missing";
        struct {
            const char* name;
            int w, h;
            Color4B c;
            const char* caption;
        } art[] = {{"apple.png", 40, 30, Color4B(220, 60, 40, 255), "苹果"},
                   {"leaf.png", 30, 40, Color4B(60, 180, 80, 255), "A"},
                   {"white.png", 24, 24, Color4B(255, 255, 255, 255), ""}};
        for (auto& a : art) {
            artgen::ArtItem item;
            item.file = a.name;
            item.width = a.w;
            item.height = a.h;
            item.color = a.c;
            item.caption = a.caption;
            // The file name becomes the frame name, the one add() and the tests look up.
            in.push_back({a.name, artgen::drawArt(item, font)});
        }
        Image sheet;
        std::vector<sheetpack::PackedFrame> frames;
        std::string error;
        ASSERT_TRUE(sheetpack::packSheet(in, {}, sheet, frames, error)) << error;
        std::string dir = rendertest::outputDir();
        ASSERT_TRUE(sheet.savePNG(dir + "/shot_sheet.png"));
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the plist is read back below.
        std::ofstream(dir + "/shot_sheet.plist") << sheetpack::sheetPlist(
            frames, "shot_sheet.png", Size(float(sheet.getWidth()), float(sheet.getHeight())));
        // Loaded by bare name, so the output directory has to be among the places where files are
        // searched for.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("shot_sheet.plist"));
    }

    // Callers chain setters onto the result, so a missing frame is reported as a failure and
    // answered with an empty sprite outside the tree instead of null. ASSERT cannot be used here
    // because the function returns a value.
    Sprite* add(const char* frame, float x, float y) {
        Sprite* s = Sprite::createWithSpriteFrameName(frame);
        EXPECT_NE(s, nullptr) << frame;
        if (!s)
            return Sprite::create();
        s->setPosition(Vec2(x, y));
        root_->addChild(s);
        return s;
    }

    // The root is drawn with the identity transform, so node positions count pixels from the
    // bottom left corner. Pixels are read only after endFrame.
    Image shoot() {
        r_->beginFrame(W, H);
        root_->visit(r_.get(), AffineTransform::IDENTITY);
        r_->endFrame();
        return r_->readPixels();
    }

    std::unique_ptr<Renderer> r_;
    Node* root_ = nullptr;
};

// Pixels are packed as RGBA from the high byte down: 0xFAC800FF gives red 250, green 200 and blue
// 0. The casts drop the higher channels.
uint8_t red(uint32_t p) {
    return uint8_t(p >> 24);
}
uint8_t green(uint32_t p) {
    return uint8_t(p >> 16);
}
uint8_t blue(uint32_t p) {
    return uint8_t(p >> 8);
}
// Image rows run top-down; scenes are placed with y up.
uint32_t at(const Image& img, int x, int yUp) {
    // yUp 0 is row 119 and yUp 119 is row 0. This holds only for images H rows high; the 48-row
    // read-back further down flips by hand, so y 32 becomes row 15.
    return img.pixelAt(x, H - 1 - yUp);
}

}  // namespace

TEST_F(Screenshot, SheetSpritesWithFlipOpacityAndTint) {
    add("apple.png", 30, 90);
    add("apple.png", 80, 90)->setFlipX(true);
    add("apple.png", 130, 90)->setFlipY(true);
    add("leaf.png", 30, 35)->setOpacity(110);
    Sprite* tinted = add("white.png", 80, 35);
    tinted->setColor(Color3B(40, 120, 255));
    tinted->setScale(1.5f);
    Sprite* both = add("leaf.png", 130, 35);
    both->setFlipX(true);
    both->setRotation(30);
    Image img = shoot();
    EXPECT_TRUE(rendertest::matchesReference(img, "sheet_sprites"));
    // The centre of a white square 36 pixels wide (24 x 1.5): white times the tint should leave
    // the tint itself.
    uint32_t t = at(img, 80, 35);
    EXPECT_NEAR(red(t), 40, 2);
    EXPECT_NEAR(blue(t), 255, 2);
    // Flips, rotation, tint and opacity must therefore not split the batch.
    EXPECT_LE(r_->drawCallsLastFrame(), 1u);  // one sheet: one call
}

TEST_F(Screenshot, GreySpriteBesideItsNormalOne) {
    add("apple.png", 45, 60)->setScale(1.8f);
    Sprite* grey = add("apple.png", 115, 60);
    grey->setScale(1.8f);
    grey->setShaderProgram(ShaderCache::getInstance()->programForKey(ShaderCache::POSITION_TEXTURE_GRAY));
    grey->setColor(Color3B(255, 0, 0));  // the grey program ignores the vertex colour
    Image img = shoot();
    EXPECT_TRUE(rendertest::matchesReference(img, "grey_sprite"));
    // Both samples lie 10 pixels left of and 10 above their sprite's centre, so they compare the
    // same spot of the picture in grey and in colour.
    uint32_t g = at(img, 105, 70);
    EXPECT_NEAR(red(g), green(g), 1);
    EXPECT_NEAR(green(g), blue(g), 1);
    EXPECT_GT(red(at(img, 35, 70)), green(at(img, 35, 70)) + 60);
}

TEST_F(Screenshot, ChineseLabelWithShadowWrappedAndAligned) {
    LabelTTF* l = LabelTTF::create("你好，世界！这是一个会自动换行的标签 quiz", "Helvetica-Bold", 18,
                                   Size(140, 90), TextHAlignment::CENTER, TextVAlignment::CENTER);
    ASSERT_NE(l, nullptr);
    l->setFontFillColor(Color3B(255, 230, 120));
    l->enableShadow(Size(2, -2), 0.8f, 1.f);
    l->setPosition(Vec2(W / 2.f, H / 2.f));
    root_->addChild(l);
    // The box runs from x 5 to 155, so right alignment puts the character near the frame's right
    // edge.
    LabelTTF* right = LabelTTF::create("右", "Marker Felt", 14, Size(150, 0), TextHAlignment::RIGHT);
    right->setAnchorPoint(Vec2(0, 0));
    right->setPosition(Vec2(5, 2));
    root_->addChild(right);
    Image img = shoot();
    EXPECT_TRUE(rendertest::matchesReference(img, "label_cjk", 16, 0.01));
}

TEST_F(Screenshot, NineSlicePanel) {
    // On the 40 x 30 picture this centre leaves caps of 8 pixels on every side (40 - 8 - 24 and 30
    // - 8 - 14). At 140 x 70 the centre stretches to 124 x 54.
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrameName("apple.png", Rect(8, 8, 24, 14));
    ASSERT_NE(panel, nullptr);
    panel->setPreferredSize(Size(140, 70));
    panel->setPosition(Vec2(W / 2.f, 65));
    root_->addChild(panel);
    Scale9Sprite* small = Scale9Sprite::createWithSpriteFrameName("leaf.png");
    // Twice the picture's width but half its height, so this panel also covers shrinking.
    small->setPreferredSize(Size(60, 20));
    small->setPosition(Vec2(W / 2.f, 15));
    root_->addChild(small);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_TRUE(rendertest::matchesReference(shoot(), "nine_slice"));
}

TEST_F(Screenshot, ClippedChildInsideClippedParent) {
    // The outer clip spans x 20 to 120 and y 20 to 80, the inner x 70 to 150 and y 40 to 110. The
    // fill may show only where they meet, x 70 to 120 and y 40 to 80.
    ClippingNode* outer = ClippingNode::create(Rect(20, 20, 100, 60));
    ClippingNode* inner = ClippingNode::create(Rect(70, 40, 80, 70));  // pokes out to the right and top
    LayerColor* fill = LayerColor::create(Color4B(250, 200, 0, 255), W, H);
    root_->addChild(outer);
    outer->addChild(inner);
    inner->addChild(fill);
    LayerColor* outerOnly = LayerColor::create(Color4B(0, 120, 255, 120), 40, 30);
    outerOnly->setPosition(Vec2(5, 5));
    outer->addChild(outerOnly, -1);
    Image img = shoot();
    EXPECT_TRUE(rendertest::matchesReference(img, "clip_nested"));
    EXPECT_EQ(at(img, 100, 60), 0xFAC800FFu);       // inside both
    EXPECT_NE(at(img, 130, 60), 0xFAC800FFu);       // inside the inner clip only
    EXPECT_NE(at(img, 50, 60), 0xFAC800FFu);        // inside the outer clip only
    // (10, 10) also lies within the outer-only layer, which starts at (5, 5), so matching the
    // empty corner shows that the outer clip cut that layer off.
    EXPECT_EQ(at(img, 10, 10), at(img, 150, 110));  // outside both: background
    EXPECT_NE(at(img, 30, 30), at(img, 10, 10));    // the outer-only layer shows in the outer clip
    EXPECT_EQ(r_->scissorDepth(), 0u);
}

TEST_F(Screenshot, RadialProgressAtQuarter) {
    Sprite* s = Sprite::createWithSpriteFrameName("white.png");
    s->setColor(Color3B(80, 220, 120));
    ProgressTimer* p = ProgressTimer::create(s);
    p->setType(ProgressTimer::Type::RADIAL);
    p->setPercentage(25);
    p->setScale(3.f);
    p->setPosition(Vec2(W / 2.f, H / 2.f));
    root_->addChild(p);
    Image img = shoot();
    EXPECT_TRUE(rendertest::matchesReference(img, "progress_radial_25"));
    // The scaled sprite covers x 44 to 116 and y 24 to 96. This sample is outside it, while the
    // three below are inside, so only the progress sweep can leave them blank.
    uint32_t bg = at(img, 2, 2);
    EXPECT_NE(at(img, 95, 75), bg);  // upper right quadrant drawn
    EXPECT_EQ(at(img, 65, 75), bg);  // upper left not
    EXPECT_EQ(at(img, 95, 45), bg);  // lower right not
}

TEST_F(Screenshot, RenderTextureReadBack) {
    RenderTexture* rt = RenderTexture::create(64, 48);
    ASSERT_NE(rt, nullptr);
    DrawNode* d = DrawNode::create();
    d->drawDot(Vec2(16, 32), 10, Color4F(1, 0, 0, 1));
    d->drawSegment(Vec2(4, 4), Vec2(60, 20), 3, Color4F(0, 1, 1, 1));
    // Off the pixel grid: edges through pixel centres rasterise differently on llvmpipe and softpipe.
    const Vec2 tri[] = {Vec2(36, 26.3f), Vec2(60, 26.3f), Vec2(48, 46.3f)};
    d->drawPolygon(tri, 3, Color4F(1, 1, 0, 0.5f), 1.6f, Color4F(1, 1, 1, 1));
    rt->beginWithClear(0, 0, 0.4f, 1);
    d->visit(r_.get(), AffineTransform::IDENTITY);
    // Read before end(), so the image must hold the drawing while the target is still open.
    Image inside = rt->newImage();
    rt->end();
    ASSERT_EQ(inside.getWidth(), 64);
    // Read back upright: the dot (y up 32) is in the upper half of the picture.
    EXPECT_EQ(red(inside.pixelAt(16, 48 - 1 - 32)), 255);
    EXPECT_TRUE(rendertest::matchesReference(inside, "render_texture_readback"));
    rt->setPosition(Vec2(40, 60));
    root_->addChild(rt);
    Sprite* copy = Sprite::createWithTexture(rt->getSprite()->getTexture());
    // Flipping belongs to the sprite and not to the texture, so this second sprite sets its own.
    copy->setFlipY(true);
    copy->setRotation(-20);
    copy->setPosition(Vec2(115, 60));
    root_->addChild(copy);
    EXPECT_TRUE(rendertest::matchesReference(shoot(), "render_texture_frame"));
}

TEST_F(Screenshot, ParticlesAfterFixedStepsWithFixedSeed) {
    Dictionary* d = Dictionary::create();
    auto num = [d](const char* k, double v) { d->setObject(NumberObject::createReal(v), k); };
    num("maxParticles", 60);
    num("duration", -1);
    num("emitterType", 0);
    num("particleLifespan", 1.2);
    num("particleLifespanVariance", 0.3);
    num("angle", 90);
    num("angleVariance", 30);
    num("speed", 60);
    num("speedVariance", 15);
    num("gravityy", -40);
    num("startParticleSize", 14);
    num("startParticleSizeVariance", 4);
    num("finishParticleSize", 4);
    for (const char* c : {"startColorRed", "startColorAlpha", "finishColorRed"}) num(c, 1);
    num("startColorGreen", 0.6);
    num("finishColorBlue", 1);
    num("finishColorAlpha", 0.2);
    num("blendFuncSource", 770);
    num("blendFuncDestination", 1);
    ParticleSystemQuad* p = ParticleSystemQuad::createWithDictionary(d, "");
    ASSERT_NE(p, nullptr);
    // Seeded before the first update, so that every random draw repeats from run to run.
    p->setRandomSeed(7);
    p->setPosition(Vec2(W / 2.f, 20));
    root_->addChild(p);
    // 45 steps make 0.75 s, less than the shortest lifespan of 1.2 - 0.3 = 0.9 s, so no particle
    // has expired when they are counted.
    for (int i = 0; i < 45; ++i) p->update(1.f / 60.f);
    EXPECT_GT(p->getParticleCount(), 20u);
    EXPECT_TRUE(rendertest::matchesReference(shoot(), "particles_45_steps"));
}

TEST(ScreenshotCompare, AFailureWritesTheActualAndTheDifference) {
    // While references are being rewritten this check would overwrite one with a broken picture.
    if (std::getenv("QG_UPDATE_REFERENCES"))
        GTEST_SKIP();
    Image ref;
    ASSERT_TRUE(ref.initWithFile(rendertest::referencePath("clip_nested")));
    std::string dir = rendertest::outputDir();
    // Files left by an earlier run would let the reads below succeed even if this run wrote
    // nothing.
    std::remove((dir + "/clip_nested.actual.png").c_str());
    std::remove((dir + "/clip_nested.diff.png").c_str());
    // Small noise everywhere passes; one changed block fails.
    Image noisy = ref;
    // A stride of 7 over 4-byte pixels reaches each channel in turn. The sum is capped at 255 so
    // that bright bytes do not wrap round to dark ones.
    for (std::size_t i = 0; i < noisy.data().size(); i += 7)
        noisy.data()[i] = static_cast<uint8_t>(std::min(255, noisy.data()[i] + 3));
    EXPECT_TRUE(rendertest::matchesReference(noisy, "clip_nested"));
    Image changed = ref;
    // Inverts the red byte of 400 pixels in the top left corner, about 2% of the frame. That
    // corner is background, so red goes from about 51 to 204.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) changed.data()[(y * changed.getWidth() + x) * 4] ^= 0xFF;
    EXPECT_FALSE(rendertest::matchesReference(changed, "clip_nested"));
    Image actual, diff;
    ASSERT_TRUE(actual.initWithFile(dir + "/clip_nested.actual.png"));
    ASSERT_TRUE(diff.initWithFile(dir + "/clip_nested.diff.png"));
    EXPECT_EQ(actual.getData(), changed.getData());
    // (5, 5) lies inside the changed block, and the difference picture marks it in opaque red.
    EXPECT_EQ(diff.pixelAt(5, 5), 0xFF0000FFu);
    // An image of another size must fail as well.
    EXPECT_FALSE(rendertest::matchesReference(Image(4, 4, std::vector<uint8_t>(64, 0)), "clip_nested"));
}
