#include <gtest/gtest.h>
#include <iterator>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/backend/NullBackend.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"

using namespace engine;

namespace {
// One frame of node alone, read back.
Image drawFrame(Renderer* r, Node* node, int w, int h) {
    r->beginFrame(w, h);
    node->visit(r, AffineTransform::IDENTITY);
    r->endFrame();
    return r->readPixels();
}
}  // namespace

TEST(Renderer, NullBackendBatchesBySharedState) {
    auto r = Renderer::createNull();
    ASSERT_TRUE(r);
    r->beginFrame(64, 64);
    r->drawSolidQuad(AffineTransform::IDENTITY, Size(10, 10), Color4B(255, 0, 0, 255));
    r->drawSolidQuad(AffineTransform::makeTranslation(20, 0), Size(10, 10), Color4B(0, 255, 0, 255));
    r->drawSolidQuad(AffineTransform::IDENTITY, Size(10, 10), Color4B::WHITE);
    r->endFrame();
    EXPECT_EQ(r->drawCallsLastFrame(), 1u);
    EXPECT_TRUE(r->readPixels().isEmpty());
}

TEST(Renderer, Gles2HeadlessDrawsAndReadsBackUpright) {
    auto r = Renderer::createGles2Headless(32, 16);
    ASSERT_TRUE(r) << "no surfaceless EGL";
    r->setClearColor(Color4F(0, 0, 1, 1));
    r->beginFrame(32, 16);
    // A red bar over the top half (world y up).
    r->drawSolidQuad(AffineTransform::makeTranslation(0, 8), Size(32, 8), Color4B(255, 0, 0, 255));
    r->endFrame();
    Image img = r->readPixels();
    ASSERT_EQ(img.getWidth(), 32);
    ASSERT_EQ(img.getHeight(), 16);
    EXPECT_EQ(img.pixelAt(3, 2), 0xFF0000FFu);   // top row of the image: red
    EXPECT_EQ(img.pixelAt(3, 13), 0x0000FFFFu);  // bottom: the clear colour
    EXPECT_EQ(r->drawCallsLastFrame(), 1u);
}

// A frame of more quads than 16-bit indices reach goes out in two batches; each quad of the second
// must still point at its own corners, and a rotated one at all four of them.
TEST(Renderer, QuadsPastOneBatchAreDrawnWhereTheyAre) {
    auto r = Renderer::createGles2Headless(32, 16);
    ASSERT_TRUE(r) << "no surfaceless EGL";
    r->setClearColor(Color4F(0, 0, 1, 1));
    r->beginFrame(32, 16);
    for (int i = 0; i < 16383; ++i)  // 65,532 corners: one batch, full
        r->drawSolidQuad(AffineTransform::makeTranslation(0, 0), Size(1, 1), Color4B(0, 255, 0, 255));
    r->drawSolidQuad(AffineTransform::makeTranslation(8, 8), Size(8, 8), Color4B(255, 0, 0, 255));
    // A quarter turn about (24, 4): an 8 x 4 bar becomes 4 wide and 8 tall.
    AffineTransform turned = AffineTransform::makeRotation(static_cast<float>(M_PI / 2));
    turned.tx = 26.f;
    turned.ty = 0.f;
    r->drawSolidQuad(turned, Size(8, 4), Color4B(255, 255, 0, 255));
    r->endFrame();
    EXPECT_EQ(r->drawCallsLastFrame(), 2u);
    Image img = r->readPixels();
    EXPECT_EQ(img.pixelAt(0, 15), 0x00FF00FFu);   // the first batch's corner quad
    EXPECT_EQ(img.pixelAt(12, 4), 0xFF0000FFu);   // the second batch's square
    EXPECT_EQ(img.pixelAt(4, 4), 0x0000FFFFu);    // and nothing beside it
    EXPECT_EQ(img.pixelAt(24, 12), 0xFFFF00FFu);  // the turned bar, low
    EXPECT_EQ(img.pixelAt(24, 9), 0xFFFF00FFu);   // and high
    EXPECT_EQ(img.pixelAt(28, 12), 0x0000FFFFu);
}

TEST(Renderer, ProgramsFromSourceLinkOrReportErrors) {
    auto r = Renderer::createGles2Headless(8, 8);
    ASSERT_TRUE(r);
    // Built the way a sprite that brings its own fragment shader does it.
    auto* good = new ShaderProgram();
    ASSERT_TRUE(good->initWithVertexShaderByteArray(
        ShaderProgram::positionTextureColorVert(),
        "precision mediump float;\n"
        "varying vec2 v_texCoord;\n"
        "uniform sampler2D u_texture;\n"
        "void main() { gl_FragColor = texture2D(u_texture, v_texCoord).bgra; }\n"));
    good->addAttribute(ShaderProgram::ATTRIBUTE_NAME_POSITION, ShaderProgram::VERTEX_ATTRIB_POSITION);
    good->addAttribute(ShaderProgram::ATTRIBUTE_NAME_COLOR, ShaderProgram::VERTEX_ATTRIB_COLOR);
    good->addAttribute(ShaderProgram::ATTRIBUTE_NAME_TEX_COORD, ShaderProgram::VERTEX_ATTRIB_TEX_COORD);
    EXPECT_TRUE(good->link());
    good->updateUniforms();

    auto* bad = new ShaderProgram();
    ASSERT_TRUE(bad->initWithVertexShaderByteArray(ShaderProgram::positionTextureColorVert(),
                                                   "void main() { oops }"));
    EXPECT_FALSE(bad->link());
    EXPECT_FALSE(bad->getErrorLog().empty());
    EXPECT_FALSE(bad->initWithVertexShaderByteArray("", "x"));

    // A red texel drawn through the swizzling program comes out blue; the broken one draws nothing.
    const uint8_t red[4] = {255, 0, 0, 255};
    auto* tex = new Texture2D();
    ASSERT_TRUE(tex->initWithData(red, 4, PixelFormat::RGBA8888, 1, 1));
    V3F_C4B_T2F_Quad q;
    q.tl.y = q.tr.y = 8;
    q.tr.x = q.br.x = 4;
    q.tl.v = q.tr.v = 0;
    q.bl.v = q.br.v = 1;
    q.tr.u = q.br.u = 1;
    r->beginFrame(8, 8);
    r->drawQuad(q, tex, BlendFunc::DISABLE, good);
    r->drawQuad(q, tex, BlendFunc::DISABLE, bad);
    r->endFrame();
    Image img = r->readPixels();
    EXPECT_EQ(img.pixelAt(1, 4), 0x0000FFFFu);
    EXPECT_EQ(img.pixelAt(6, 4), 0x000000FFu);
    tex->release();
    good->release();
    bad->release();
}

TEST(Renderer, ClipsMapDesignPointsToPixelsAndNestedClipsIntersect) {
    auto r = Renderer::createNull();
    // A 480x320 design drawn over a 960x640 frame, shifted down by 40 pixels (no-border crop).
    r->setProjection(Size(480, 320), Rect(0, -40, 960, 720));
    r->beginFrame(960, 640);
    EXPECT_EQ(r->worldToPixel(Vec2(240, 160)), Vec2(480, 320));
    r->pushScissor(Rect(10, 20, 100, 50));
    EXPECT_EQ(r->currentScissorPx(), Rect(20, 5, 200, 112.5f));
    r->pushScissor(Rect(60, 0, 200, 40));
    EXPECT_EQ(r->currentScissorPx(), Rect(120, 5, 100, 45));
    r->pushScissor(Rect(300, 300, 10, 10));  // outside the outer clips: empty, never negative
    EXPECT_EQ(r->currentScissorPx().size, Size(0, 0));
    r->popScissor();
    r->popScissor();
    EXPECT_EQ(r->currentScissorPx(), Rect(20, 5, 200, 112.5f));
    r->popScissor();
    r->popScissor();  // one pop too many is ignored
    EXPECT_EQ(r->scissorDepth(), 0u);
    EXPECT_EQ(r->currentScissorPx(), Rect(0, 0, 960, 640));
    r->endFrame();
}

TEST(Renderer, RotatedSheetFramesShowThePictureUpright) {
    auto r = rendertest::makeHeadless(12, 8);
    ASSERT_TRUE(r);
    // A 3x2 picture, every pixel its own colour, stored turned 90 degrees clockwise: the texture is 2x3
    // and texel (tx, ty) holds picture pixel (ty, 1 - tx).
    auto colour = [](int x, int y) {
        return Color4B(static_cast<uint8_t>(40 + x * 100), 0, static_cast<uint8_t>(60 + y * 150), 255);
    };
    std::vector<uint8_t> texels;
    for (int ty = 0; ty < 3; ++ty)
        for (int tx = 0; tx < 2; ++tx) {
            Color4B c = colour(ty, 1 - tx);
            texels.insert(texels.end(), {c.r, c.g, c.b, c.a});
        }
    auto* tex = new Texture2D();
    ASSERT_TRUE(tex->initWithData(texels.data(), texels.size(), PixelFormat::RGBA8888, 2, 3));
    tex->setAliasTexParameters();
    SpriteFrame* frame = SpriteFrame::createWithTexture(tex, Rect(0, 0, 3, 2), true, Vec2::ZERO, Size(3, 2));
    ASSERT_TRUE(frame);

    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(1, 0.5f, 1, 1));
    for (Node* node : {static_cast<Node*>(sprite), static_cast<Node*>(panel)}) {
        SCOPED_TRACE(node == sprite ? "sprite" : "nine-slice");
        ASSERT_TRUE(node);
        node->setAnchorPoint(Vec2::ZERO);
        node->setScale(4);
        Image img = drawFrame(r.get(), node, 12, 8);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                Color4B c = colour(x, y);
                uint32_t want = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
                EXPECT_EQ(img.pixelAt(x * 4 + 2, y * 4 + 2), want) << "picture pixel " << x << "," << y;
            }
    }
    tex->release();
}

TEST(Renderer, GreyProgramKeepsTheTexelsAlphaWhateverTheVertexColour) {
    auto r = rendertest::makeHeadless(4, 4);
    ASSERT_TRUE(r);
    r->setClearColor(Color4F(0, 0, 0, 0));
    ShaderProgram* grey = ShaderCache::getInstance()->programForKey(ShaderCache::POSITION_TEXTURE_GRAY);
    ASSERT_TRUE(grey);
    // Premultiplied texel: red at half alpha.
    const uint8_t texel[4] = {128, 0, 0, 128};
    auto* tex = new Texture2D();
    ASSERT_TRUE(tex->initWithData(texel, 4, PixelFormat::RGBA8888, 1, 1));
    struct Case {
        uint8_t opacity;
        Color3B tint;
        int grey, alpha;
    } cases[] = {
        // Grey sprites look the same whatever colour or opacity they are given; the texel's alpha stays.
        {255, Color3B(255, 255, 255), 38, 128},  // 0.299 * 128
        {255, Color3B(0, 0, 255), 38, 128},
        {128, Color3B(255, 255, 255), 38, 128},
        {0, Color3B(255, 0, 0), 38, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.opacity));
        Sprite* s = Sprite::createWithTexture(tex);
        s->setShaderProgram(grey);
        s->setAnchorPoint(Vec2::ZERO);
        s->setScale(4);
        s->setOpacity(c.opacity);
        s->setColor(c.tint);
        r->beginFrame(4, 4);
        s->visit(r.get(), AffineTransform::IDENTITY);
        r->endFrame();
        // Read back with straight alpha; the expectations are premultiplied.
        uint32_t p = r->readPixels().pixelAt(2, 2);
        int a = static_cast<int>(p & 255);
        for (int shift : {24, 16, 8}) EXPECT_NEAR(static_cast<int>(p >> shift & 255) * a / 255, c.grey, 2);
        EXPECT_NEAR(a, c.alpha, 2);
    }
    tex->release();
}

TEST(Renderer, RenderTextureReadsBackStraightAlphaLikeEveryImage) {
    auto r = rendertest::makeHeadless(4, 4);
    ASSERT_TRUE(r);
    r->beginFrame(4, 4);
    RenderTexture* rt = RenderTexture::create(4, 4);
    ASSERT_TRUE(rt);
    // A straight-alpha picture of red at half alpha, drawn into a transparent target.
    Image half(1, 1, std::vector<uint8_t>{255, 0, 0, 128});
    Texture2D* tex = Texture2D::createWithImage(half, PixelFormat::RGBA8888);
    ASSERT_TRUE(tex);
    Sprite* s = Sprite::createWithTexture(tex);
    s->setAnchorPoint(Vec2::ZERO);
    s->setScale(4);
    rt->beginWithClear(0, 0, 0, 0);
    s->visit(r.get(), AffineTransform::IDENTITY);
    rt->end();
    Image back = rt->newImage();
    r->endFrame();
    ASSERT_EQ(back.getWidth(), 4);
    uint32_t p = back.pixelAt(2, 2);
    EXPECT_NEAR(static_cast<int>(p >> 24), 255, 2);
    EXPECT_NEAR(static_cast<int>(p >> 16 & 255), 0, 2);
    EXPECT_NEAR(static_cast<int>(p & 255), 128, 2);
    // Made into a texture again, it draws as the picture did.
    Texture2D* again = Texture2D::createWithImage(back, PixelFormat::RGBA8888);
    ASSERT_TRUE(again);
    Sprite* copy = Sprite::createWithTexture(again);
    copy->setAnchorPoint(Vec2::ZERO);
    copy->setScale(4);
    r->setClearColor(Color4F(0, 0, 0, 1));
    EXPECT_NEAR(static_cast<int>(drawFrame(r.get(), copy, 4, 4).pixelAt(1, 1) >> 24), 128, 2);
}

TEST(Renderer, ClipEdgesFallOnTheEdgesDrawnThroughAScaledView) {
    // A 960x640 design shown on a 1280x720 surface with no border: 4/3 per point, 66.7 pixels cut off top
    // and bottom. A rect clipped to its own bounds must cover exactly the pixels it covers unclipped.
    GLView view;
    view.setFrameSize(1280, 720);
    view.setDesignResolutionSize(960, 640, ResolutionPolicy::NO_BORDER);
    auto r = rendertest::makeHeadless(1280, 720);
    ASSERT_TRUE(r);
    r->setProjection(view.getDesignResolutionSize(), view.getViewPortRect());
    const Rect box(100, 100, 200, 101);
    auto draw = [&](bool clipped) {
        LayerColor* layer = LayerColor::create(Color4B(255, 255, 255, 255), box.size.width, box.size.height);
        layer->setPosition(box.origin);
        r->beginFrame(1280, 720);
        if (clipped) {
            ClippingNode* clip = ClippingNode::create(box);
            clip->addChild(layer);
            clip->visit(r.get(), AffineTransform::IDENTITY);
        } else {
            layer->visit(r.get(), AffineTransform::IDENTITY);
        }
        r->endFrame();
        return r->readPixels();
    };
    Image plain = draw(false), clipped = draw(true);
    ASSERT_EQ(plain.getWidth(), 1280);
    int differ = 0, covered = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            covered += plain.pixelAt(x, y) == 0xFFFFFFFFu;
            differ += plain.pixelAt(x, y) != clipped.pixelAt(x, y);
        }
    EXPECT_GT(covered, 266 * 134 - 400);
    EXPECT_EQ(differ, 0);
}

TEST(Renderer, ALabelsShadowLeavesItsSizeAndTextWhereTheyAre) {
    rendertest::resetCaches();
    auto r = rendertest::makeHeadless(120, 40);
    ASSERT_TRUE(r);
    auto shoot = [&](bool shadow) {
        LabelTTF* l = LabelTTF::create("字 Ab", "Arial", 20);
        EXPECT_TRUE(l);
        if (!l)
            return std::make_pair(Size(), Image());
        // An invisible shadow: the picture must be the one without a shadow.
        if (shadow)
            l->enableShadow(Size(3, -3), 0.f, 1.f);
        l->setAnchorPoint(Vec2::ZERO);
        l->setPosition(Vec2(10, 8));
        return std::make_pair(l->getContentSize(), drawFrame(r.get(), l, 120, 40));
    };
    auto plain = shoot(false), shadowed = shoot(true);
    EXPECT_EQ(shadowed.first, plain.first);
    EXPECT_NEAR(plain.first.width, LabelTTF::measureTextWidth("字 Ab", "Arial", 20), 1.f);
    int differ = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) differ += plain.second.pixelAt(x, y) != shadowed.second.pixelAt(x, y);
    EXPECT_EQ(differ, 0);
}

TEST(Renderer, NineSliceCapsOfATrimmedFrameAreInThePicturesPixels) {
    auto r = rendertest::makeHeadless(48, 48);
    ASSERT_TRUE(r);
    // A 20x20 picture whose transparent 2-pixel margin the packer trimmed: 16x16 stored, a 4-pixel red
    // border round a blue centre. In the picture the centre starts at 6.
    std::vector<uint8_t> texels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool border = x < 4 || y < 4 || x >= 12 || y >= 12;
            texels.insert(texels.end(), {uint8_t(border ? 255 : 0), 0, uint8_t(border ? 0 : 255), 255});
        }
    auto* tex = new Texture2D();
    ASSERT_TRUE(tex->initWithData(texels.data(), texels.size(), PixelFormat::RGBA8888, 16, 16));
    tex->setAliasTexParameters();
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(tex, Rect(0, 0, 16, 16), false, Vec2::ZERO, Size(20, 20));
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(6, 6, 8, 8));
    ASSERT_TRUE(panel);
    panel->setPreferredSize(Size(48, 48));
    panel->setAnchorPoint(Vec2::ZERO);
    Image img = drawFrame(r.get(), panel, 48, 48);
    for (int x : {2, 45}) EXPECT_EQ(img.pixelAt(x, 24), 0xFF0000FFu) << x;  // the border keeps its width
    for (int x : {6, 24, 38, 42})
        EXPECT_EQ(img.pixelAt(x, 24), 0x0000FFFFu) << x;  // the stretched centre holds no border
    tex->release();
}

TEST(Renderer, ATransparentBrushDrawnWithoutBlendingErases) {
    auto r = rendertest::makeHeadless(32, 32);
    ASSERT_TRUE(r);
    r->beginFrame(32, 32);
    RenderTexture* rt = RenderTexture::create(32, 32);
    ASSERT_TRUE(rt);
    // A scratch card: an opaque cover, then brushes of zero alpha drawn with blending off.
    const Vec2 square[] = {Vec2(2, 2), Vec2(14, 2), Vec2(14, 14), Vec2(2, 14)};
    DrawNode* polygon = DrawNode::create();
    polygon->drawPolygon(square, 4, Color4F(1, 1, 1, 0), 0, Color4F(1, 1, 1, 0));
    DrawNode* dot = DrawNode::create();
    dot->drawDot(Vec2(24, 24), 5, Color4F(0, 0, 0, 0));
    rt->beginWithClear(1, 0, 0, 1);
    for (DrawNode* brush : {polygon, dot}) {
        brush->setBlendFunc(BlendFunc::DISABLE);
        brush->visit(r.get(), AffineTransform::IDENTITY);
    }
    rt->end();
    Image img = rt->newImage();
    r->endFrame();
    ASSERT_EQ(img.getWidth(), 32);
    // Rows run top-down: y up 8 is row 23.
    EXPECT_EQ(img.pixelAt(8, 23) & 0xFFu, 0u) << "polygon";
    EXPECT_EQ(img.pixelAt(24, 7) & 0xFFu, 0u) << "dot";
    EXPECT_EQ(img.pixelAt(24, 23), 0xFF0000FFu) << "untouched cover";
}

TEST(Renderer, ChangingTheFilterOfARenderTextureKeepsItsPicture) {
    auto r = rendertest::makeHeadless(8, 8);
    ASSERT_TRUE(r);
    r->beginFrame(8, 8);
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_TRUE(rt);
    rt->beginWithClear(0, 1, 0, 1);
    rt->end();
    r->endFrame();
    // Outlined labels switch their render texture to nearest filtering after drawing into it.
    Texture2D* tex = rt->getSprite()->getTexture();
    for (bool alias : {true, false}) {
        SCOPED_TRACE(alias ? "alias" : "anti-alias");
        if (alias)
            tex->setAliasTexParameters();
        else
            tex->setAntiAliasTexParameters();
        Sprite* s = Sprite::createWithTexture(tex);
        s->setAnchorPoint(Vec2::ZERO);
        r->setClearColor(Color4F(0, 0, 0, 1));
        EXPECT_EQ(drawFrame(r.get(), s, 8, 8).pixelAt(4, 4), 0x00FF00FFu);
    }
}

TEST(Renderer, AColourMaskLimitsWhatDrawingWrites) {
    auto r = rendertest::makeHeadless(4, 4);
    ASSERT_TRUE(r);
    LayerColor* green = LayerColor::create(Color4B(0, 255, 0, 255), 4, 4);
    struct Case {
        bool alphaOnly;
        uint32_t expected;
    } cases[] = {{false, 0x00FF00FFu}, {true, 0xFF0000FFu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alphaOnly);
        r->setClearColor(Color4F(1, 0, 0, 1));
        r->beginFrame(4, 4);
        if (c.alphaOnly)
            r->setColorMask(false, false, false, true);
        green->visit(r.get(), AffineTransform::IDENTITY);
        r->endFrame();
        EXPECT_EQ(r->readPixels().pixelAt(2, 2), c.expected);
    }
    // The next frame writes every channel again.
    r->beginFrame(4, 4);
    green->visit(r.get(), AffineTransform::IDENTITY);
    r->endFrame();
    EXPECT_EQ(r->readPixels().pixelAt(2, 2), 0x00FF00FFu);
}

TEST(Renderer, AFlatQuadOverTheWholeFrameFirstBecomesTheClearWithTheSamePixels) {
    // 30 x 20 pixels; in the scaled cases a 15 x 10 design is drawn over a viewport that overflows the
    // frame by two pixels at the top and bottom (the no-border crop).
    struct Case {
        const char* what;
        Color4F clear;
        Color4B color;  // straight alpha, as a colour layer is given it
        Rect rect;      // world
        bool scaled;
        bool folded;
    } cases[] = {
        {"a fade's white over black", Color4F(0, 0, 0, 1), Color4B(255, 255, 255, 100), Rect(0, 0, 30, 20), false,
         true},
        {"a tinted fade", Color4F(0, 0, 0, 1), Color4B(40, 200, 90, 7), Rect(0, 0, 30, 20), false, true},
        {"over a clear of 0 and 1 channels", Color4F(1, 0, 1, 0), Color4B(10, 20, 250, 180), Rect(0, 0, 30, 20),
         false, true},
        {"opaque over any clear", Color4F(0.3f, 0.6f, 0.1f, 1), Color4B(200, 10, 60, 255), Rect(0, 0, 30, 20),
         false, true},
        {"larger than the frame", Color4F(0, 0, 0, 1), Color4B(255, 255, 255, 130), Rect(-5, -3, 40, 30), false,
         true},
        {"the design over an overflowing viewport", Color4F(0, 0, 0, 1), Color4B(255, 255, 255, 60),
         Rect(0, 0, 15, 10), true, true},
        {"translucent over a clear that does not blend exactly", Color4F(0.3f, 0.6f, 0.1f, 1),
         Color4B(255, 255, 255, 100), Rect(0, 0, 30, 20), false, false},
        {"one pixel short of the frame", Color4F(0, 0, 0, 1), Color4B(255, 255, 255, 100), Rect(0, 0, 29, 20),
         false, false},
        {"the design short of the overflowing viewport's frame", Color4F(0, 0, 0, 1), Color4B(255, 255, 255, 60),
         Rect(0, 1.5f, 15, 8.5f), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = rendertest::makeHeadless(30, 20);
        ASSERT_TRUE(r);
        if (c.scaled)
            r->setProjection(Size(15, 10), Rect(0, -2, 30, 24));
        r->setClearColor(c.clear);
        const AffineTransform at = AffineTransform::makeTranslation(c.rect.origin.x, c.rect.origin.y);
        r->beginFrame(30, 20);
        r->drawSolidQuad(at, c.rect.size, c.color);
        r->endFrame();
        EXPECT_EQ(r->drawCallsLastFrame(), c.folded ? 0u : 1u);
        Image frame = r->readPixels();
        // The same quad drawn by GL: an invisible quad in the same batch keeps it from being folded.
        r->beginFrame(30, 20);
        r->drawSolidQuad(AffineTransform::IDENTITY, Size(1, 1), Color4B(0, 0, 0, 0));
        r->drawSolidQuad(at, c.rect.size, c.color);
        r->endFrame();
        EXPECT_EQ(r->drawCallsLastFrame(), 1u);
        Image drawn = r->readPixels();
        ASSERT_FALSE(frame.isEmpty());
        EXPECT_TRUE(frame.getData() == drawn.getData());
        EXPECT_NE(frame.pixelAt(15, 10), 0x000000FFu);  // the quad shows
    }
}

TEST(Renderer, TheFoldedClearLeavesLaterDrawingAndClipsAlone) {
    auto r = rendertest::makeHeadless(8, 8);
    ASSERT_TRUE(r);
    r->setClearColor(Color4F(0, 0, 0, 1));
    r->beginFrame(8, 8);
    r->drawSolidQuad(AffineTransform::IDENTITY, Size(8, 8), Color4B(255, 255, 255, 255));
    // A clip flushes: the white becomes the clear, and the red that follows is drawn inside the clip only.
    r->pushScissor(Rect(0, 0, 4, 8));
    r->drawSolidQuad(AffineTransform::IDENTITY, Size(8, 8), Color4B(255, 0, 0, 255));
    r->popScissor();
    r->endFrame();
    Image img = r->readPixels();
    EXPECT_EQ(r->drawCallsLastFrame(), 1u);
    EXPECT_EQ(img.pixelAt(1, 4), 0xFF0000FFu);
    EXPECT_EQ(img.pixelAt(6, 4), 0xFFFFFFFFu);
    // A frame with nothing drawn is still cleared.
    r->setClearColor(Color4F(0, 0, 1, 1));
    r->beginFrame(8, 8);
    r->endFrame();
    EXPECT_EQ(r->readPixels().pixelAt(6, 4), 0x0000FFFFu);
}

TEST(Renderer, PlainColourDrawnOverWhiteTexelsMatchesTheColourProgram) {
    // The colour program itself, brought as a program of its own, is drawn as given; the default
    // route of untextured drawing goes through the picture program. Both must make the same pixels,
    // blended over a clear and over earlier translucent drawing alike.
    auto r = rendertest::makeHeadless(16, 8);
    ASSERT_TRUE(r);
    ShaderProgram* colour =
        ShaderProgram::createWithSources(ShaderProgram::positionTextureColorVert(), ShaderProgram::positionColorFrag());
    ASSERT_TRUE(colour);
    colour->retain();
    const Color4B colours[] = {Color4B(255, 255, 255, 255), Color4B(10, 200, 90, 255), Color4B(255, 255, 255, 1),
                               Color4B(37, 101, 250, 128), Color4B(200, 13, 77, 254), Color4B(0, 0, 0, 0)};
    auto frame = [&](ShaderProgram* program) {
        r->setClearColor(Color4F(0.2f, 0.5f, 0.7f, 1));
        r->beginFrame(16, 8);
        for (std::size_t i = 0; i < std::size(colours); ++i) {
            const Color4B& c = colours[i];
            // Each colour over the clear (left) and over a translucent band drawn first (right).
            const uint8_t a = c.a;
            auto quad = [&](float x, float w, Color4B straight) {
                V3F_C4B_T2F_Quad q;
                V3F_C4B_T2F* corners[4] = {&q.tl, &q.bl, &q.tr, &q.br};
                const float xs[4] = {x, x, x + w, x + w}, ys[4] = {8, 0, 8, 0};
                for (int k = 0; k < 4; ++k) {
                    corners[k]->x = xs[k];
                    corners[k]->y = ys[k];
                    corners[k]->r = static_cast<uint8_t>(straight.r * straight.a / 255);
                    corners[k]->g = static_cast<uint8_t>(straight.g * straight.a / 255);
                    corners[k]->b = static_cast<uint8_t>(straight.b * straight.a / 255);
                    corners[k]->a = straight.a;
                }
                r->drawQuad(q, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, program);
            };
            quad(8.f + i, 1, Color4B(250, 30, 120, 90));
            quad(static_cast<float>(i), 1, Color4B(c.r, c.g, c.b, a));
            quad(8.f + i, 1, Color4B(c.r, c.g, c.b, a));
        }
        r->endFrame();
        return r->readPixels();
    };
    const Image viaWhite = frame(nullptr);
    const Image viaColourProgram = frame(colour);
    ASSERT_FALSE(viaWhite.isEmpty());
    for (int x = 0; x < 16; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(viaWhite.pixelAt(x, 4), viaColourProgram.pixelAt(x, 4));
    }
    EXPECT_EQ(viaWhite.pixelAt(1, 4), 0x0AC85AFFu);  // the opaque colour exactly
    colour->release();
}

namespace {
// Keeps the blend function of every draw call.
class BlendRecorder : public NullBackend {
public:
    std::vector<BlendFunc>* seen = nullptr;
    void drawTriangles(const DrawState& state, const V3F_C4B_T2F* v, std::size_t n, const uint16_t* i,
                       std::size_t ni) override {
        seen->push_back(state.blend);
        NullBackend::drawTriangles(state, v, n, i, ni);
    }
};

Texture2D* pictureTexture(int w, int h, uint8_t alphaOfOnePixel, PixelFormat format = PixelFormat::RGBA8888) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t p = 0; p < rgba.size(); p += 4) {
        rgba[p] = static_cast<uint8_t>(p * 7);
        rgba[p + 1] = static_cast<uint8_t>(255 - p);
        rgba[p + 2] = static_cast<uint8_t>(p * 3 + 40);
        rgba[p + 3] = 255;
    }
    rgba[rgba.size() / 2 + 3] = alphaOfOnePixel;
    return Texture2D::createWithImage(Image(w, h, std::move(rgba)), format);
}
}  // namespace

TEST(Renderer, AnOpaquePictureDrawnOpaqueSkipsBlendingAndAnyTranslucencyKeepsIt) {
    std::vector<BlendFunc> seen;
    auto recorder = std::make_unique<BlendRecorder>();
    recorder->seen = &seen;
    Renderer r(std::move(recorder), 32, 32);
    struct Case {
        const char* what;
        uint8_t alphaOfOnePixel;
        PixelFormat format;
        uint8_t opacity;
        BlendFunc blend;
        bool blendingOff;
    } cases[] = {
        {"opaque picture, opaque sprite", 255, PixelFormat::RGBA8888, 255, BlendFunc::ALPHA_PREMULTIPLIED, true},
        {"one translucent pixel", 254, PixelFormat::RGBA8888, 255, BlendFunc::ALPHA_PREMULTIPLIED, false},
        {"one clear pixel", 0, PixelFormat::RGBA8888, 255, BlendFunc::ALPHA_PREMULTIPLIED, false},
        {"a sprite being faded", 255, PixelFormat::RGBA8888, 254, BlendFunc::ALPHA_PREMULTIPLIED, false},
        {"additive on purpose", 255, PixelFormat::RGBA8888, 255, BlendFunc::ADDITIVE, false},
        {"a format without alpha", 0, PixelFormat::RGB565, 255, BlendFunc::ALPHA_PREMULTIPLIED, true},
        {"translucency kept in 16 bits", 100, PixelFormat::RGBA4444, 255, BlendFunc::ALPHA_PREMULTIPLIED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture2D* tex = pictureTexture(4, 4, c.alphaOfOnePixel, c.format);
        ASSERT_NE(tex, nullptr);
        Sprite* s = Sprite::createWithTexture(tex);
        s->setOpacity(c.opacity);
        s->setBlendFunc(c.blend);
        seen.clear();
        r.beginFrame(32, 32);
        s->visit(&r, AffineTransform::IDENTITY);
        r.endFrame();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0] == BlendFunc::DISABLE, c.blendingOff);
    }
}

TEST(Renderer, AnOpaquePictureDrawnWithoutBlendingMakesTheBlendedPixels) {
    auto r = rendertest::makeHeadless(24, 16);
    ASSERT_TRUE(r);
    // The same texels twice: made from an image (known opaque) and handed over as ready pixels
    // (not known, so blended). Drawn scaled and offset by a fraction over earlier translucent
    // drawing, so filtering, edges and what lies under them all count.
    Texture2D* known = pictureTexture(5, 3, 255);
    ASSERT_NE(known, nullptr);
    ASSERT_TRUE(known->isOpaque());
    auto* unknown = new Texture2D();
    ASSERT_TRUE(unknown->initWithData(known->getPixelData().data(), known->getPixelData().size(),
                                      PixelFormat::RGBA8888, 5, 3));
    ASSERT_FALSE(unknown->isOpaque());
    auto frame = [&](Texture2D* t) {
        LayerColor* under = LayerColor::create(Color4B(200, 40, 90, 120), 24, 16);
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(Vec2(11.3f, 7.6f));
        s->setScale(3.4f);
        r->setClearColor(Color4F(0.1f, 0.7f, 0.3f, 1));
        r->beginFrame(24, 16);
        under->visit(r.get(), AffineTransform::IDENTITY);
        s->visit(r.get(), AffineTransform::IDENTITY);
        r->endFrame();
        return r->readPixels();
    };
    const Image skipped = frame(known), blended = frame(unknown);
    ASSERT_FALSE(skipped.isEmpty());
    EXPECT_EQ(skipped.getData(), blended.getData());
    EXPECT_NE(skipped.pixelAt(12, 8), skipped.pixelAt(1, 1)) << "the picture shows";
    unknown->release();
}
