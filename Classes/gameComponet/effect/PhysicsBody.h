#pragma once

#include <box2d/box2d.h>

#include <cstdint>

namespace engine {
class Sprite;
}

// Points per physics metre.
constexpr float kPointsPerMeter = 32.f;

// A body of the given type at the sprite's world centre (in metres), with the sprite as its user
// data and a box fixture of the sprite's size: the density given, friction 0, and the collision
// category and mask bits. Null without a world or a sprite, or for a sprite of no size.
b2Body* addSquareSpriteIntoPhysical(b2World* world, engine::Sprite* sprite, float density, b2BodyType type,
                                    uint16_t categoryBits, uint16_t maskBits);
