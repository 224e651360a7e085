// Behaviour of the drawing nodes that needs no GPU (null back end).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "RenderTestSupport.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NumberObject.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Adds up half the absolute cross product of each vertex triple, so winding direction does not
// matter and overlapping triangles count twice. For (0,0), (1,0), (0,1) the result is 0.5. An
// empty list gives 0, and one or two leftover vertices are ignored.
float area(const std::vector<Vec2>& tris) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 &p = tris[i], &q = tris[i + 1], &r = tris[i + 2];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// Every byte is 255, which makes each pixel opaque white. The texture is autoreleased, so the
// caller owns no reference and must retain it, or hand it to something that does, to keep it past
// the pool's next drain.
Texture2D* whiteTexture(int w, int h) {
    auto* t = new Texture2D();
    // The cast comes first so that the whole product is computed in size_t rather than int.
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
    t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, w, h);
    t->autorelease();
    return t;
}

// Target for the particle system's finish call-back. It records what the system looked like at the
// moment of the call, which cannot be reconstructed afterwards.
struct FinishWatcher : Ref {
    int calls = 0;
    bool parentGoneAtCall = false;
    // Plain pointer without a reference: the test must keep the system alive for as long as the
    // call-back may run.
    Node* system = nullptr;
    void finished(Ref* sender) {
        ++calls;
        // True only if the call passed a null sender and the system had already left its parent; a
        // later call overwrites the value.
        parentGoneAtCall = sender == nullptr && system && system->getParent() == nullptr;
    }
};

}  // namespace

TEST(ProgressTimerShape, RadialAndBarCoverTheirShare) {
    Sprite* s = Sprite::createWithTexture(whiteTexture(8, 8));
    ProgressTimer* p = ProgressTimer::create(s);
    // The expected value is a share of the unit square, because shownTriangles() works in 0..1
    // coordinates and not in the sprite's 8x8 pixels. A percentage of 150 is held at the full
    // area. A bar grows only along the axes its rate names: 30% with {1, 0} covers 0.3 x 1, while
    // 50% with {1, 1} covers 0.5 x 0.5 = 0.25.
    struct Case {
        ProgressTimer::Type type;
        float percent;
        bool reverse;
        Vec2 rate;
        float expected;
    } cases[] = {
        // The sweep is by angle, so on a square the share equals the percentage at multiples of 45 degrees.
        {ProgressTimer::Type::RADIAL, 0, false, {1, 1}, 0.f},
        {ProgressTimer::Type::RADIAL, 12.5f, false, {1, 1}, 0.125f},
        {ProgressTimer::Type::RADIAL, 25, false, {1, 1}, 0.25f},
        {ProgressTimer::Type::RADIAL, 62.5f, true, {1, 1}, 0.625f},
        {ProgressTimer::Type::RADIAL, 100, false, {1, 1}, 1.f},
        {ProgressTimer::Type::RADIAL, 150, false, {1, 1}, 1.f},
        {ProgressTimer::Type::BAR, 30, false, {1, 0}, 0.3f},
        {ProgressTimer::Type::BAR, 50, false, {1, 1}, 0.25f},
    };
    // One timer runs through all cases, so all four properties are set every time; otherwise a
    // case would inherit the direction or rate of the one before.
    for (const Case& c : cases) {
        p->setType(c.type);
        p->setPercentage(c.percent);
        p->setReverseDirection(c.reverse);
        p->setBarChangeRate(c.rate);
        EXPECT_NEAR(area(p->shownTriangles()), c.expected, 1e-4) << c.percent;
    }
    // 25% clockwise from twelve o'clock is the upper right quadrant; reversed the upper left.
    p->setType(ProgressTimer::Type::RADIAL);
    p->setPercentage(25);
    p->setReverseDirection(false);
    // The small margin admits vertices that lie on the centre line x = 0.5 and carry a rounding
    // error.
    for (const Vec2& v : p->shownTriangles()) EXPECT_GE(v.x, 0.5f - 1e-5f);
    p->setReverseDirection(true);
    for (const Vec2& v : p->shownTriangles()) EXPECT_LE(v.x, 0.5f + 1e-5f);
}

TEST(NullRenderer, SpritesOfOneTextureShareADrawCall) {
    auto r = Renderer::createNull();
    Texture2D* a = whiteTexture(4, 4);
    Texture2D* b = whiteTexture(4, 4);
    Node* root = Node::create();
    for (int i = 0; i < 50; ++i) root->addChild(Sprite::createWithTexture(a));
    Sprite* other = Sprite::createWithTexture(b);
    root->addChild(other);
    // Uses the texture of the first fifty sprites, so only its blend function can keep it out of
    // their draw call.
    Sprite* additive = Sprite::createWithTexture(a);
    additive->setBlendFunc(BlendFunc::ADDITIVE);
    root->addChild(additive);
    r->beginFrame(64, 64);
    root->visit(r.get(), AffineTransform::IDENTITY);
    r->endFrame();
    // The count belongs to a finished frame, so it is read after endFrame().
    EXPECT_EQ(r->drawCallsLastFrame(), 3u);  // a x50, b, a with another blend
    // No renderer: nothing drawn, nothing crashes.
    root->visit(nullptr, AffineTransform::IDENTITY);
}

TEST(Labels, FontNamesMapToThePackFontAndWidthsMatch) {
    // Puts the pack folder on the search path; the font lookups below depend on it.
    rendertest::resetCaches();
    std::string pack = FontRasterizer::fontFileForName("Helvetica-Bold");
    ASSERT_FALSE(pack.empty());
    EXPECT_NE(pack.find("fonts/wqy-microhei.ttc"), std::string::npos);
    // Known names, the empty name and a file that does not exist all end at the same font, so a
    // label always has something to draw with.
    for (const char* name : {"Arial", "Marker Felt", "Helvetica", "", "nosuch.ttf"})
        EXPECT_EQ(FontRasterizer::fontFileForName(name), pack) << name;
    EXPECT_EQ(FontRasterizer::fontFileForName(pack), pack);  // a direct path
    EXPECT_EQ(FontRasterizer::fontFileForName("wqy-microhei.ttc"), pack);

    const char* texts[] = {"Hello", "你好世界", "混合 Mixed 123", "a\nlonger second line"};
    for (const char* t : texts) {
        LabelTTF* l = LabelTTF::create(t, "Arial", 20);
        ASSERT_NE(l, nullptr);
        // Measuring gives a fractional width while a label's picture has whole pixels, hence the
        // rounding up and the tolerance of one below. The text with a line break also requires
        // both sides to treat separate lines alike.
        float measured = LabelTTF::measureTextWidth(t, "Arial", 20);
        EXPECT_GT(measured, 0.f) << t;
        EXPECT_NEAR(l->getContentSize().width, std::ceil(measured), 1.f) << t;
    }
    // Chinese glyphs of a CJK font are square: four of them about four em wide.
    EXPECT_NEAR(LabelTTF::measureTextWidth("你好世界", "Arial", 20), 80.f, 2.f);

    // Wrapping: a width that holds about half the text gives two lines, Latin words kept whole.
    float line = FontRasterizer::getInstance()->lineHeight(pack, 20);
    // A height of 0 leaves the height to the text, while the width of 120 both sets the wrapping
    // limit and stays the label's width however short the lines turn out.
    LabelTTF* wrapped =
        LabelTTF::create("alpha beta gamma delta", "Arial", 20, Size(120, 0), TextHAlignment::LEFT);
    // The one pixel taken off allows for rounding of the line height.
    EXPECT_GE(wrapped->getContentSize().height, 2 * line - 1);
    EXPECT_EQ(wrapped->getContentSize().width, 120.f);
    // With both dimensions given, the box alone decides the content size, not the single letter in
    // it.
    LabelTTF* fixed = LabelTTF::create("x", "Arial", 20, Size(50, 40), TextHAlignment::CENTER);
    EXPECT_EQ(fixed->getContentSize(), Size(50, 40));
    LabelTTF* empty = LabelTTF::create("", "Arial", 20);
    ASSERT_NE(empty, nullptr);
    // An empty label is a valid object without a texture, so code that uses getTexture() has to
    // expect null until some text is set.
    EXPECT_EQ(empty->getTexture(), nullptr);
    empty->setString("now");
    EXPECT_NE(empty->getTexture(), nullptr);
    // Broken UTF-8 draws replacement glyphs, never reads past the text.
    EXPECT_NE(LabelTTF::create(std::string("ok\xE4\xBD", 4), "Arial", 20), nullptr);
    // A font size of zero measures as zero width.
    EXPECT_EQ(FontRasterizer::getInstance()->measureTextWidth("x", pack, 0), 0.f);
}

// Restores the glyph cache's bound whatever a test set.
struct GlyphCacheLimit {
    // The old bound is read in the initializer list, before the body replaces it.
    explicit GlyphCacheLimit(std::size_t bytes) : saved(FontRasterizer::getInstance()->glyphCacheLimit()) {
        FontRasterizer::getInstance()->setGlyphCacheLimit(bytes);
    }
    // Also runs when a failed ASSERT leaves the test early. The rasterizer is a shared instance,
    // so a small bound left behind would carry over to later tests in the same process.
    ~GlyphCacheLimit() { FontRasterizer::getInstance()->setGlyphCacheLimit(saved); }
    std::size_t saved;
};

// Five styles that take different paths through the rasterizer; index 0 stays plain. The list is
// the same on each call, so results from separate calls can be matched by index.
std::vector<TextStyle> labelStyles(const std::string& font) {
    std::vector<TextStyle> styles(5);
    for (TextStyle& s : styles) {
        s.fontFile = font;
        s.fontSize = 20;
    }
    styles[1].shadow = true;  // the UI labels' shadow
    styles[1].shadowOffset = Vec2(1, -1);
    styles[1].shadowBlur = 0.8f;
    styles[2].dimensions = Size(90, 0);  // wrapped, centred, coloured
    styles[2].hAlignment = TextHAlignment::CENTER;
    styles[2].fill = Color4B(250, 200, 30, 255);
    styles[3].shadow = true;  // a wide blur past the picture's edge, half-transparent text
    styles[3].shadowOffset = Vec2(-3, 2);
    styles[3].shadowBlur = 3.f;
    styles[3].shadowOpacity = 0.8f;
    styles[3].fill = Color4B(40, 90, 200, 128);
    // Replaces the size of 20 set in the loop, so the glyphs of this style differ from those of
    // the other four.
    styles[4].fontSize = 33;
    styles[4].dimensions = Size(60, 30);  // text cut by its box
    styles[4].vAlignment = TextVAlignment::BOTTOM;
    return styles;
}

TEST(GlyphCache, LabelsFromCachedGlyphsMatchFreshlyRasterizedOnes) {
    rendertest::resetCaches();
    FontRasterizer* fr = FontRasterizer::getInstance();
    const std::string font = FontRasterizer::fontFileForName("Arial");
    const std::string text = "Ag 你好, 世界!\nquiz 123";
    std::vector<Image> fresh;
    {
        // With a bound of 0 no glyph is kept, so these pictures are made without cached glyphs and
        // serve as the reference. The guard puts the old bound back at the end of this block,
        // before the cached rounds start.
        GlyphCacheLimit none(0);
        for (const TextStyle& style : labelStyles(font)) {
            // The empty image is added first because renderText() fills it in place.
            fresh.emplace_back();
            ASSERT_TRUE(fr->renderText(text, style, fresh.back()));
        }
        EXPECT_EQ(fr->glyphCacheStats().glyphs, 0u);
    }
    // Starts the first round cold, so it has to fill the cache that the second round then draws
    // from.
    fr->clearGlyphCache();
    const std::vector<TextStyle> styles = labelStyles(font);
    for (int round = 0; round < 2; ++round) {
        // The counter only grows, so the test compares it with its value at the start of the round
        // instead of with zero.
        const std::size_t before = fr->glyphCacheStats().rasterized;
        for (std::size_t i = 0; i < styles.size(); ++i) {
            Image cached;
            ASSERT_TRUE(fr->renderText(text, styles[i], cached));
            ASSERT_EQ(cached.getWidth(), fresh[i].getWidth()) << i;
            ASSERT_EQ(cached.getHeight(), fresh[i].getHeight()) << i;
            // The bytes must be identical, with no tolerance: a cached glyph may not change a
            // single pixel.
            EXPECT_TRUE(cached.getData() == fresh[i].getData()) << "style " << i;
            // The texture's form is the same picture premultiplied.
            std::vector<uint8_t> pre;
            int w = 0, h = 0;
            ASSERT_TRUE(fr->renderTextPremultiplied(text, styles[i], pre, w, h));
            // A copy, because premultiplyAlpha() works in place and the untouched picture is
            // needed again in the second round. Its second argument is a pixel count, hence the
            // division by four.
            std::vector<uint8_t> expected = fresh[i].getData();
            premultiplyAlpha(expected.data(), expected.size() / 4);
            EXPECT_TRUE(pre == expected) << "style " << i;
        }
        // The first round is expected to rasterize; only the second can show that every glyph came
        // from the cache.
        if (round == 1) {
            EXPECT_EQ(fr->glyphCacheStats().rasterized, before) << "a warm cache rasterizes nothing";
        }
    }
}

TEST(GlyphCache, ShadowIsTheTextMovedBlurredAndDimmed) {
    rendertest::resetCaches();
    FontRasterizer* fr = FontRasterizer::getInstance();
    TextStyle plain;
    plain.fontFile = FontRasterizer::fontFileForName("Arial");
    plain.fontSize = 24;
    // The radius r is the blur as a whole number, so the box is 2r + 1 pixels wide: 1, 3 and 5 for
    // these values.
    for (const float blur : {0.f, 1.f, 2.f}) {
        TextStyle shadowed = plain;
        shadowed.shadow = true;
        shadowed.shadowOffset = Vec2(2, -1);
        shadowed.shadowBlur = blur;
        shadowed.shadowOpacity = 0.6f;
        Image out, text;
        int pad = 0;
        ASSERT_TRUE(fr->renderText("Wy 题", shadowed, out, &pad));
        // The text alone in the same padded picture (descenders reach into the padding).
        shadowed.shadowOpacity = 0.f;
        ASSERT_TRUE(fr->renderText("Wy 题", shadowed, text));
        const int w = out.getWidth(), h = out.getHeight(), r = static_cast<int>(blur);
        ASSERT_EQ(w, text.getWidth());
        ASSERT_EQ(h, text.getHeight());
        EXPECT_GT(pad, 0);
        // The reference: the coverage moved, box-blurred twice.
        auto coverage = [&](int x, int y) {
            // Samples outside the picture count as transparent, so the shift and blur can read
            // past the edges.
            if (x < 0 || y < 0 || x >= w || y >= h)
                return 0.f;
            // Coverage is the alpha byte, the fourth of each pixel, scaled to 0..1.
            return text.getData()[(static_cast<std::size_t>(y) * w + x) * 4 + 3] / 255.f;
        };
        std::vector<float> s(static_cast<std::size_t>(w) * h), t(s.size());
        // The shadow offset has y pointing up while image rows run downwards, so (2, -1) moves the
        // shadow two pixels right and one row down. Pixel (5, 5) of the shadow therefore reads (3,
        // 4) of the text.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s[static_cast<std::size_t>(y) * w + x] = coverage(x - 2, y - 1);
        // The first pass averages along rows, the second along columns, and a radius of 0 skips
        // both. With r = 1 a lone fully covered pixel becomes 1/3 across three pixels, then 1/9
        // across a 3x3 square.
        for (int pass = 0; pass < (r > 0 ? 2 : 0); ++pass) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float sum = 0;
                    for (int k = -r; k <= r; ++k) {
                        const int xx = pass == 0 ? x + k : x, yy = pass == 0 ? y : y + k;
                        if (xx >= 0 && yy >= 0 && xx < w && yy < h)
                            sum += s[static_cast<std::size_t>(yy) * w + xx];
                    }
                    // The divisor stays 2r + 1 at the edges too, so pixels outside the picture dim
                    // the average as transparent ones would.
                    t[static_cast<std::size_t>(y) * w + x] = sum / static_cast<float>(2 * r + 1);
                }
            // Makes this pass's result the input of the next, and leaves the final shadow in s.
            s.swap(t);
        }
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The text lies over the shadow, so the shadow adds only where the text lets it
                // through. With text coverage 0.5 and blurred coverage 0.5, the shadow is 0.3 and
                // the alpha 0.5 + 0.3 x 0.5 = 0.65, which rounds to 166.
                const float ta = coverage(x, y), sa = s[static_cast<std::size_t>(y) * w + x] * 0.6f;
                const int alpha = static_cast<int>(std::lround((ta + sa * (1.f - ta)) * 255.f));
                worst = std::max(worst,
                                 std::abs(alpha - out.getData()[(static_cast<std::size_t>(y) * w + x) * 4 + 3]));
            }
        // One step of 255 is allowed, as the renderer may round at other points than this
        // floating-point reference.
        EXPECT_LE(worst, 1) << "blur " << blur;
    }
}

TEST(GlyphCache, StaysWithinItsBoundDroppingTheLeastRecentlyUsed) {
    rendertest::resetCaches();
    FontRasterizer* fr = FontRasterizer::getInstance();
    const std::string font = FontRasterizer::fontFileForName("Arial");
    TextStyle style;
    style.fontFile = font;
    style.fontSize = 18;
    Image out;
    GlyphCacheLimit small(16 * 1024);
    // resetCaches() makes no call to the rasterizer, so glyphs from earlier work are dropped here.
    fr->clearGlyphCache();
    ASSERT_TRUE(fr->renderText("A", style, out));
    // A player types 300 different characters; "A" is used between them and stays.
    for (uint32_t cp = 0x4E00; cp < 0x4E00 + 300; ++cp) {
        // Encodes the code point as three UTF-8 bytes, which fits the whole range used here.
        // U+4E00 gives 0xE4, 0xB8, 0x80, the same bytes as the literal further down.
        std::string ch;
        ch += static_cast<char>(0xE0 | (cp >> 12));
        ch += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        ch += static_cast<char>(0x80 | (cp & 0x3F));
        ASSERT_TRUE(fr->renderText(ch, style, out));
        // Drawing "A" after each new character renews its place in the cache, so it is never the
        // oldest entry when room is needed.
        ASSERT_TRUE(fr->renderText("A", style, out));
        // Checked after every character, so even a brief overshoot between two draws would show.
        ASSERT_LE(fr->glyphCacheStats().bytes, 16u * 1024);
    }
    FontRasterizer::GlyphCacheStats stats = fr->glyphCacheStats();
    // Proves that the characters did not all fit; without evictions the checks below would say
    // nothing about which glyph is dropped.
    EXPECT_GT(stats.evicted, 0u);
    EXPECT_GT(stats.glyphs, 10u);
    // Baseline for the next two checks. "A" must leave it unchanged, and the first character, used
    // once and long ago, must raise it by exactly one.
    const std::size_t made = stats.rasterized;
    ASSERT_TRUE(fr->renderText("A", style, out));
    EXPECT_EQ(fr->glyphCacheStats().rasterized, made) << "the glyph used all along was kept";
    ASSERT_TRUE(fr->renderText("\xE4\xB8\x80", style, out));  // U+4E00, the oldest
    EXPECT_EQ(fr->glyphCacheStats().rasterized, made + 1) << "the least recently used went";
    // A bound below one glyph keeps nothing and still draws.
    fr->setGlyphCacheLimit(1);
    // Lowering the bound evicts at once, without waiting for the next draw.
    EXPECT_EQ(fr->glyphCacheStats().glyphs, 0u);
    ASSERT_TRUE(fr->renderText("Ab", style, out));
    EXPECT_EQ(fr->glyphCacheStats().glyphs, 0u);
    EXPECT_GT(out.getWidth(), 10);
}

TEST(Particles, AutoRemoveOnFinishRemovesThenCallsBack) {
    Dictionary* d = Dictionary::create();
    d->setObject(NumberObject::createInteger(10), "maxParticles");
    // Emission lasts 0.2 s and a particle lives 0.3 s, so the system is done after about 0.5 s.
    d->setObject(NumberObject::createReal(0.2), "duration");
    d->setObject(NumberObject::createReal(0.3), "particleLifespan");
    d->setObject(NumberObject::createReal(20), "speed");
    Node* parent = Node::create();
    // Keeps the parent alive independently of the autorelease pool; the release near the end
    // balances it.
    parent->retain();
    ParticleSystemQuad* p = ParticleSystemQuad::createWithDictionary(d, "");
    ASSERT_NE(p, nullptr);
    parent->addChild(p);
    auto* w = new FinishWatcher();
    w->system = p;
    // Automatic removal drops the parent's reference, yet the system is still updated and
    // inspected afterwards, so the test holds one of its own.
    p->retain();
    p->setAutoRemoveOnFinish(true);
    p->setFinishedCallback(w, ENGINE_CALLFUNC_O(FinishWatcher::finished));
    // Twelve steps of 1/60 s make 0.2 s: emission is just ending, but particles are still alive,
    // so the system must not report itself finished.
    for (int i = 0; i < 12; ++i) p->update(1.f / 60.f);
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_EQ(w->calls, 0);
    // Another full second takes the total to 1.2 s, well past the last particle's life.
    for (int i = 0; i < 60; ++i) p->update(1.f / 60.f);
    EXPECT_EQ(w->calls, 1);
    // Pins the order: the system leaves its parent first and calls back second.
    EXPECT_TRUE(w->parentGoneAtCall);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Updating a finished system must not report the finish a second time.
    p->update(1.f / 60.f);
    EXPECT_EQ(w->calls, 1);

    // Without the flag the system stays and the call-back never runs.
    ParticleSystemQuad* q = ParticleSystemQuad::createWithDictionary(d, "");
    parent->addChild(q);
    q->setFinishedCallback(w, ENGINE_CALLFUNC_O(FinishWatcher::finished));
    // Eighty steps are about 1.33 s, long enough for this system to run out as well. The count
    // stays at 1 from the first system, since both share the watcher.
    for (int i = 0; i < 80; ++i) q->update(1.f / 60.f);
    EXPECT_EQ(w->calls, 1);
    EXPECT_EQ(q->getParent(), parent);
    parent->release();
    p->release();
    // Balances the new above and comes last, after the test has let go of the parent and the first
    // system, which were given the watcher as call-back target.
    w->release();

    // Descriptions that cannot be used.
    EXPECT_EQ(ParticleSystemQuad::create("no/such/particles.plist"), nullptr);
    // A dictionary without any entries yields null, not a system with default values.
    EXPECT_EQ(ParticleSystemQuad::createWithDictionary(Dictionary::create(), ""), nullptr);
}

TEST(SpriteQuad, ATextureRectSetAfterATrimmedFrameIsNotMovedByTheFramesOffset) {
    Texture2D* t = whiteTexture(32, 32);
    // A trimmed frame: 10x10 stored, 20x20 original, moved 3 right and 2 up.
    SpriteFrame* trimmed =
        SpriteFrame::createWithTexture(t, Rect(0, 0, 10, 10), false, Vec2(3, 2), Size(20, 20));
    Sprite* s = Sprite::createWithSpriteFrame(trimmed);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getQuad().bl.x, 8.f);  // (20 - 10) / 2 + 3
    // The same sum for y: (20 - 10) / 2 + 2.
    EXPECT_EQ(s->getQuad().bl.y, 7.f);
    // A plain rect shows that rect over the whole content size.
    s->setTextureRect(Rect(4, 4, 16, 8));
    // The content size now follows the rect and no longer the 20x20 original. Had the frame's
    // offset been kept, the corner checked below would sit at (3, 2) instead of the origin.
    EXPECT_EQ(s->getContentSize(), Size(16, 8));
    EXPECT_EQ(s->getQuad().bl.x, 0.f);
    EXPECT_EQ(s->getQuad().bl.y, 0.f);
    EXPECT_EQ(s->getQuad().tr.x, 16.f);
}
