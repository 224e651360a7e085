#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"

// A sprite whose picture is cut into 128 jittered triangles that fly apart (boom) and retrace
// their path back (boomBack), one step per game-loop frame.
class ShatterSprite : public engine::Sprite {
public:
    static constexpr int kTriangles = 128;

    // Null for a sprite without a texture or with a picture of no width or height. Kinds 1 and 2
    // break the picture; any other kind only takes the texture.
    static ShatterSprite* create(engine::Sprite* sprite, float speed, float spin, int kind);
    bool shatterSprite(engine::Sprite* sprite, float speed, float spin, int kind);

    void boom();
    void boomBack();
    void restore();
    void update(float dt) override;
    void draw(engine::Renderer* renderer, const engine::AffineTransform& world) override;

    using Triangle = std::array<engine::Vec2, 3>;
    const Triangle& currentTriangle(int i) const { return current[static_cast<std::size_t>(i)]; }
    const Triangle& savedTriangle(int i) const { return saved[static_cast<std::size_t>(i)]; }
    int getStepCount() const { return stepCount; }
    int getTriangleCount() const { return triangleCount; }

private:
    ShatterSprite() = default;

    int stepCount = 0;
    bool outwards = true;
    std::array<Triangle, kTriangles> saved{};
    std::array<Triangle, kTriangles> current{};
    std::array<Triangle, kTriangles> texCoords{};
    std::array<engine::Vec2, kTriangles> velocities{};
    std::array<float, kTriangles> spins{};
    int triangleCount = 0;
};
