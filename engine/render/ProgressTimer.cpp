/*
 * Draws a sprite's picture cut to a percentage, as a pie slice or a growing bar. The setters store
 * the state, shownTriangles() turns it into a triangle list in a unit square with y up, and draw()
 * maps each point through the sprite's quad, so position and texture coordinate are cut alike. The
 * sprite is not visited here; it supplies the quad, texture, colour, blend function and program.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Clockwise angle from "up" of the direction d, in [0, 2pi).
float clockwiseAngle(const Vec2& d) {
    // With x passed first, zero is up and the angle grows towards +x: (1, 0) gives pi/2, while
    // (-1, 0) gives -pi/2, wrapped to 3pi/2.
    float a = std::atan2(d.x, d.y);
    return a < 0 ? a + kTwoPi : a;
}

// Where the ray from m at the clockwise angle leaves the unit square.
Vec2 edgeHit(const Vec2& m, float angle) {
    Vec2 d(std::sin(angle), std::cos(angle));
    // The nearest edge ahead wins. The 1e-6 limits skip an axis the ray runs parallel to, avoiding
    // a near-zero divisor. From (0.5, 0.5) at pi/2 only the right edge counts: t is 0.5 and the
    // hit (1, 0.5).
    float t = 1e9f;
    if (d.x > 1e-6f)
        t = std::min(t, (1.f - m.x) / d.x);
    if (d.x < -1e-6f)
        t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f)
        t = std::min(t, (1.f - m.y) / d.y);
    if (d.y < -1e-6f)
        t = std::min(t, -m.y / d.y);
    return m + d * t;
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    return autoreleasedIfInitialised(p, p->initWithSprite(sprite));
}

ProgressTimer::~ProgressTimer() {
    if (sprite_)
        sprite_->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init())
        return false;
    Node::setAnchorPoint(Vec2(0.5f, 0.5f));
    // A null sprite is accepted: the content size becomes zero and draw() returns early.
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    assignRetained(sprite_, sprite);
    setContentSize(sprite_ ? sprite_->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    // Inside the square, edgeHit() cannot get a negative t.
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
}

std::vector<Vec2> ProgressTimer::shownTriangles() const {
    std::vector<Vec2> tris;
    const float alpha = percentage_ / 100.f;
    if (alpha <= 0.f)
        return tris;
    auto quad = [&tris](float x0, float y0, float x1, float y1) {
        tris.insert(tris.end(),
                    {Vec2(x0, y0), Vec2(x1, y0), Vec2(x0, y1), Vec2(x0, y1), Vec2(x1, y0), Vec2(x1, y1)});
    };
    if (type_ == Type::BAR) {
        float ax = barChangeRate_.x > 0 ? alpha : 1.f, ay = barChangeRate_.y > 0 ? alpha : 1.f;
        // The uncovered length is split in the midpoint's ratio: at 25% with midpoint 0.5, x runs
        // from 0.375 to 0.625. An axis with rate 0 keeps its full length.
        float x0 = midpoint_.x * (1.f - ax), y0 = midpoint_.y * (1.f - ay);
        quad(x0, y0, x0 + ax, y0 + ay);
        return tris;
    }
    if (alpha >= 1.f) {
        quad(0, 0, 1, 1);
        return tris;
    }
    // Reverse runs counter-clockwise: work in the mirrored square, mirror back at the end.
    const Vec2 m = reverse_ ? Vec2(1.f - midpoint_.x, midpoint_.y) : midpoint_;
    const float sweep = alpha * kTwoPi;
    struct Stop {
        float angle;
        Vec2 p;
    };
    std::vector<Stop> stops;
    for (const Vec2& c : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        float a = clockwiseAngle(c - m);
        // The strict bounds drop a corner lying on the start or end ray, where the rim has its own
        // point. At 50% around the centre the corners at pi/4 and 3pi/4 pass, giving three
        // triangles.
        if (a > 0.f && a < sweep)
            stops.push_back({a, c});
    }
    std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.angle < b.angle; });
    std::vector<Vec2> rim;
    rim.push_back(Vec2(m.x, 1.f));
    for (const Stop& s : stops) rim.push_back(s.p);
    rim.push_back(edgeHit(m, sweep));
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) tris.insert(tris.end(), {m, rim[i], rim[i + 1]});
    if (reverse_)
        for (Vec2& p : tris) p.x = 1.f - p.x;
    return tris;
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || !sprite_ || !sprite_->getTexture())
        return;
    std::vector<Vec2> tris = shownTriangles();
    if (tris.empty())
        return;
    // Map unit-square points through the sprite's quad: bilinear in position and texture coordinate.
    V3F_C4B_T2F_Quad q = sprite_->getQuad();
    // The two opacities multiply: 128 and 128 give 64. Vertex colours are premultiplied by the
    // result, so a red of 200 becomes 50.
    unsigned a = getDisplayedOpacity() * sprite_->getDisplayedOpacity() / 255;
    const Color3B& c = sprite_->getColor();
    std::vector<V3F_C4B_T2F> verts;
    verts.reserve(tris.size());
    for (const Vec2& p : tris) {
        V3F_C4B_T2F v;
        auto lerp = [&](float bl, float br, float tl, float tr) {
            float bottom = bl + (br - bl) * p.x, top = tl + (tr - tl) * p.x;
            return bottom + (top - bottom) * p.y;
        };
        Vec2 local(lerp(q.bl.x, q.br.x, q.tl.x, q.tr.x), lerp(q.bl.y, q.br.y, q.tl.y, q.tr.y));
        Vec2 w = world.apply(local);
        v.x = w.x;
        v.y = w.y;
        v.u = lerp(q.bl.u, q.br.u, q.tl.u, q.tr.u);
        v.v = lerp(q.bl.v, q.br.v, q.tl.v, q.tr.v);
        v.r = static_cast<uint8_t>(c.r * a / 255);
        v.g = static_cast<uint8_t>(c.g * a / 255);
        v.b = static_cast<uint8_t>(c.b * a / 255);
        v.a = static_cast<uint8_t>(a);
        verts.push_back(v);
    }
    renderer->drawTriangles(verts.data(), verts.size(), sprite_->getTexture(), sprite_->getBlendFunc(),
                            sprite_->getShaderProgram());
}

}  // namespace engine
