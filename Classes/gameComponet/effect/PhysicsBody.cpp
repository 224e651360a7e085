/*
 * Gives a sprite a box in the Box2D world, with points turned into metres by kPointsPerMeter and a
 * way back from the body to its sprite.
 */
#include "gameComponet/effect/PhysicsBody.h"

#include "engine/render/Sprite.h"

b2Body* addSquareSpriteIntoPhysical(b2World* world, engine::Sprite* sprite, float density, b2BodyType type,
                                    uint16_t categoryBits, uint16_t maskBits) {
    if (world == nullptr || sprite == nullptr)
        return nullptr;
    const engine::Size size = sprite->getContentSize();
    if (!(size.width > 0.f) || !(size.height > 0.f))
        return nullptr;  // Box2D asserts on a box of no extent
    const engine::Vec2 centre = sprite->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    b2BodyDef def;
    def.type = type;
    def.position.Set(centre.x / kPointsPerMeter, centre.y / kPointsPerMeter);
    // A plain pointer that keeps nothing alive: clear it or destroy the body before the sprite
    // goes.
    def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
    b2Body* body = world->CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half extents: a sprite 64 points wide gives 64 / 2 / 32 = 1, a box 2 metres
    // wide.
    box.SetAsBox(size.width / 2 / kPointsPerMeter, size.height / 2 / kPointsPerMeter);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = density;
    fixture.friction = 0.f;
    fixture.filter.categoryBits = categoryBits;
    fixture.filter.maskBits = maskBits;
    body->CreateFixture(&fixture);
    return body;
}
