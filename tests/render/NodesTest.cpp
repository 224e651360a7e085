// Behaviour of the drawing nodes that needs no GPU (null back end).
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NumberObject.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

float area(const std::vector<Vec2>& tris) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 &p = tris[i], &q = tris[i + 1], &r = tris[i + 2];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

Texture2D* whiteTexture(int w, int h) {
    auto* t = new Texture2D();
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
    t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, w, h);
    t->autorelease();
    return t;
}

struct FinishWatcher : Ref {
    int calls = 0;
    bool parentGoneAtCall = false;
    Node* system = nullptr;
    void finished(Ref* sender) {
        ++calls;
        parentGoneAtCall = sender == nullptr && system && system->getParent() == nullptr;
    }
};

}  // namespace

TEST(ProgressTimerShape, RadialAndBarCoverTheirShare) {
    Sprite* s = Sprite::createWithTexture(whiteTexture(8, 8));
    ProgressTimer* p = ProgressTimer::create(s);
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
    Sprite* additive = Sprite::createWithTexture(a);
    additive->setBlendFunc(BlendFunc::ADDITIVE);
    root->addChild(additive);
    r->beginFrame(64, 64);
    root->visit(r.get(), AffineTransform::IDENTITY);
    r->endFrame();
    EXPECT_EQ(r->drawCallsLastFrame(), 3u);  // a x50, b, a with another blend
    // No renderer: nothing drawn, nothing crashes.
    root->visit(nullptr, AffineTransform::IDENTITY);
}

TEST(Labels, FontNamesMapToThePackFontAndWidthsMatch) {
    rendertest::resetCaches();
    std::string pack = FontRasterizer::fontFileForName("Helvetica-Bold");
    ASSERT_FALSE(pack.empty());
    EXPECT_NE(pack.find("fonts/wqy-microhei.ttc"), std::string::npos);
    for (const char* name : {"Arial", "Marker Felt", "Helvetica", "", "nosuch.ttf"})
        EXPECT_EQ(FontRasterizer::fontFileForName(name), pack) << name;
    EXPECT_EQ(FontRasterizer::fontFileForName(pack), pack);  // a direct path
    EXPECT_EQ(FontRasterizer::fontFileForName("wqy-microhei.ttc"), pack);

    const char* texts[] = {"Hello", "你好世界", "混合 Mixed 123", "a\nlonger second line"};
    for (const char* t : texts) {
        LabelTTF* l = LabelTTF::create(t, "Arial", 20);
        ASSERT_NE(l, nullptr);
        float measured = LabelTTF::measureTextWidth(t, "Arial", 20);
        EXPECT_GT(measured, 0.f) << t;
        EXPECT_NEAR(l->getContentSize().width, std::ceil(measured), 1.f) << t;
    }
    // Chinese glyphs of a CJK font are square: four of them about four em wide.
    EXPECT_NEAR(LabelTTF::measureTextWidth("你好世界", "Arial", 20), 80.f, 2.f);

    // Wrapping: a width that holds about half the text gives two lines, Latin words kept whole.
    float line = FontRasterizer::getInstance()->lineHeight(pack, 20);
    LabelTTF* wrapped =
        LabelTTF::create("alpha beta gamma delta", "Arial", 20, Size(120, 0), TextHAlignment::LEFT);
    EXPECT_GE(wrapped->getContentSize().height, 2 * line - 1);
    EXPECT_EQ(wrapped->getContentSize().width, 120.f);
    LabelTTF* fixed = LabelTTF::create("x", "Arial", 20, Size(50, 40), TextHAlignment::CENTER);
    EXPECT_EQ(fixed->getContentSize(), Size(50, 40));
    LabelTTF* empty = LabelTTF::create("", "Arial", 20);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    empty->setString("now");
    EXPECT_NE(empty->getTexture(), nullptr);
    // Broken UTF-8 draws replacement glyphs, never reads past the text.
    EXPECT_NE(LabelTTF::create(std::string("ok\xE4\xBD", 4), "Arial", 20), nullptr);
    EXPECT_EQ(FontRasterizer::getInstance()->measureTextWidth("x", pack, 0), 0.f);
}

TEST(Particles, AutoRemoveOnFinishRemovesThenCallsBack) {
    Dictionary* d = Dictionary::create();
    d->setObject(NumberObject::createInteger(10), "maxParticles");
    d->setObject(NumberObject::createReal(0.2), "duration");
    d->setObject(NumberObject::createReal(0.3), "particleLifespan");
    d->setObject(NumberObject::createReal(20), "speed");
    Node* parent = Node::create();
    parent->retain();
    ParticleSystemQuad* p = ParticleSystemQuad::createWithDictionary(d, "");
    ASSERT_NE(p, nullptr);
    parent->addChild(p);
    auto* w = new FinishWatcher();
    w->system = p;
    p->retain();
    p->setAutoRemoveOnFinish(true);
    p->setFinishedCallback(w, ENGINE_CALLFUNC_O(FinishWatcher::finished));
    for (int i = 0; i < 12; ++i) p->update(1.f / 60.f);
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_EQ(w->calls, 0);
    for (int i = 0; i < 60; ++i) p->update(1.f / 60.f);
    EXPECT_EQ(w->calls, 1);
    EXPECT_TRUE(w->parentGoneAtCall);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    p->update(1.f / 60.f);
    EXPECT_EQ(w->calls, 1);

    // Without the flag the system stays and the call-back never runs.
    ParticleSystemQuad* q = ParticleSystemQuad::createWithDictionary(d, "");
    parent->addChild(q);
    q->setFinishedCallback(w, ENGINE_CALLFUNC_O(FinishWatcher::finished));
    for (int i = 0; i < 80; ++i) q->update(1.f / 60.f);
    EXPECT_EQ(w->calls, 1);
    EXPECT_EQ(q->getParent(), parent);
    parent->release();
    p->release();
    w->release();

    // Descriptions that cannot be used.
    EXPECT_EQ(ParticleSystemQuad::create("no/such/particles.plist"), nullptr);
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
    EXPECT_EQ(s->getQuad().bl.y, 7.f);
    // A plain rect shows that rect over the whole content size.
    s->setTextureRect(Rect(4, 4, 16, 8));
    EXPECT_EQ(s->getContentSize(), Size(16, 8));
    EXPECT_EQ(s->getQuad().bl.x, 0.f);
    EXPECT_EQ(s->getQuad().bl.y, 0.f);
    EXPECT_EQ(s->getQuad().tr.x, 16.f);
}
