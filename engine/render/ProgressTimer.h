#pragma once

#include <vector>

#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite: RADIAL sweeps clockwise from twelve o'clock around the midpoint, BAR grows from
// the midpoint along the axes whose bar change rate is 1. Percentage 0..100.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Counter-clockwise for RADIAL.
    void setReverseProgress(bool reverse) { reverse_ = reverse; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    // In the sprite's unit square, (0.5, 0.5) by default.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);

    // The shown region as triangles in the sprite's unit square (for tests and drawing).
    std::vector<Vec2> shownTriangles() const;

    void draw(Renderer* renderer, const AffineTransform& world) override;

private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    float percentage_ = 0.f;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
};

}  // namespace engine
