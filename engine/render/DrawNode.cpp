/*
 * Breaks dots, segments and polygons into one flat list of coloured triangles in node space, three
 * vertices apiece. The shape methods end in addTriangle, which fixes the colour when a shape is
 * added. Drawing transforms a copy of the list and passes it to the renderer, so stored shapes
 * last from frame to frame and follow the node.
 */
#include "engine/render/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

DrawNode* DrawNode::create() {
    auto* d = new DrawNode();
    return autoreleasedIfInitialised(d, d->init());
}

// Stores the colour premultiplied, to match the default blend: red 1 at alpha 0.5 becomes r 128, a
// 128.
void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    auto clamp = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    V3F_C4B_T2F v;
    float al = std::clamp(color.a, 0.f, 1.f);
    v.r = clamp(color.r * al);
    v.g = clamp(color.g * al);
    v.b = clamp(color.b * al);
    v.a = clamp(al);
    for (const Vec2* p : {&a, &b, &c}) {
        v.x = p->x;
        v.y = p->y;
        triangles_.push_back(v);
    }
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    if (radius <= 0)
        return;
    // More segments for larger dots: radius 20 gives 30, while radius 8 or less stays at 12.
    const int segments = std::clamp(static_cast<int>(radius * 1.5f), 12, 64);
    for (int i = 0; i < segments; ++i) {
        float a0 = 6.2831853f * i / segments, a1 = 6.2831853f * (i + 1) / segments;
        addTriangle(position, position + Vec2(std::cos(a0), std::sin(a0)) * radius,
                    position + Vec2(std::cos(a1), std::sin(a1)) * radius, color);
    }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0)
        return;
    Vec2 d = to - from;
    float len = d.length();
    if (len > 0) {
        // n is perpendicular to the segment and radius long. A zero length would divide by zero,
        // so then the end dots alone are drawn.
        Vec2 n = Vec2(-d.y, d.x) * (radius / len);
        addTriangle(from + n, from - n, to + n, color);
        addTriangle(to + n, from - n, to - n, color);
    }
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, std::size_t count, const Color4F& fillColor,
                           float borderWidth, const Color4F& borderColor) {
    if (!vertices || count < 3)
        return;
    // A transparent fill still draws: with blending off it clears what it covers (erasers).
    for (std::size_t i = 1; i + 1 < count; ++i)
        addTriangle(vertices[0], vertices[i], vertices[i + 1], fillColor);
    // Half the width falls on either side of an edge; the modulo closes the outline from the last
    // vertex to the first.
    if (borderWidth > 0)
        for (std::size_t i = 0; i < count; ++i)
            drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth * 0.5f, borderColor);
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || triangles_.empty())
        return;
    std::vector<V3F_C4B_T2F> out(triangles_);
    for (V3F_C4B_T2F& v : out) {
        Vec2 p = world.apply(Vec2(v.x, v.y));
        v.x = p.x;
        v.y = p.y;
    }
    renderer->drawTriangles(out.data(), out.size(), nullptr, blend_, nullptr);
}

}  // namespace engine
