#pragma once

#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

// Untextured shapes in node space, kept until clear(): dots, thick segments with round ends, polygons with
// an optional border. Colours are straight alpha.
class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Convex (or star-shaped around its first vertex) polygon; borderWidth 0 draws no border.
    void drawPolygon(const Vec2* vertices, std::size_t count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void clear() { triangles_.clear(); }
    std::size_t triangleCount() const { return triangles_.size() / 3; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const AffineTransform& world) override;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    std::vector<V3F_C4B_T2F> triangles_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
