/*
 * Shows a sprite's picture as triangles and moves them itself. shatterSprite() lays out the
 * pieces, with fixed texture coordinates, velocities and spins; boom() and boomBack() choose the
 * direction and schedule update(), which moves the corners in current; draw() sends those corners
 * to the renderer. saved keeps the unbroken layout, which restore() copies back. With
 * triangleCount at 0 nothing is broken and the sprite draws as an ordinary one.
 */
#include "gameComponet/effect/ShatterSprite.h"

#include <cmath>

#include "app/PublicMethod.h"
#include "engine/base/Log.h"
#include "engine/render/FrameTexCoord.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace {

// A number in [-1, 1) from the game's generator: a 31-bit integer over 2^31, doubled, less one.
float signedUnit() {
    // The mask keeps 31 bits: r = 2^30 gives 0.5 * 2 - 1 = 0.
    const uint32_t r = PublicMethod::randomEngine()() & 0x7fffffffu;
    return static_cast<float>(r) / 2147483648.0f * 2.f - 1.f;
}

}  // namespace

ShatterSprite* ShatterSprite::create(engine::Sprite* sprite, float speed, float spin, int kind) {
    auto* s = new ShatterSprite();
    const bool ok = s->init() && s->shatterSprite(sprite, speed, spin, kind);
    return engine::autoreleasedIfInitialised(s, ok);
}

bool ShatterSprite::shatterSprite(engine::Sprite* sprite, float speed, float spin, int kind) {
    if (sprite == nullptr || sprite->getTexture() == nullptr)
        return false;
    const engine::Rect rect = sprite->getTextureRect();
    const float w = rect.size.width, h = rect.size.height;
    // Written as negations so that NaN is refused along with zero and negative sizes.
    if (!(w > 0.f) || !(h > 0.f)) {
        engine::log("ShatterSprite: a picture of %gx%g cannot be broken", w, h);
        return false;
    }
    if (!initWithTexture(sprite->getTexture(), rect, sprite->isTextureRectRotated()))
        return false;
    if (kind != 1 && kind != 2)
        return true;
    triangleCount = kTriangles;
    const float cw = w / 8, ch = h / 8;
    // Nine lines each way bound 8 x 8 cells of two triangles, 128 in all.
    engine::Vec2 grid[9][9];
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            grid[i][j] = engine::Vec2(i * cw, j * ch);
            // Border points stay put, so the outline remains the picture's. Inner points move by
            // up to 0.45 of a cell; two neighbours together close at most 0.9 of the gap and
            // cannot change places. With w = 80 a cell is 10 wide and the shift at most 4.5.
            if (i >= 1 && i <= 7 && j >= 1 && j <= 7) {
                grid[i][j].x += signedUnit() * 0.45f * cw;
                grid[i][j].y += signedUnit() * 0.45f * ch;
            }
        }
    const float tw = static_cast<float>(getTexture()->getPixelsWide());
    const float th = static_cast<float>(getTexture()->getPixelsHigh());
    auto texCoord = [&](const engine::Vec2& p) {
        // The picture's y runs down, the node's up.
        return engine::frameTexCoord(rect, isTextureRectRotated(), tw, th, p.x, h - p.y);
    };
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const std::size_t t = static_cast<std::size_t>(2 * (8 * i + j));
            // The two halves share the diagonal from grid[i + 1][j] to grid[i][j + 1], so the
            // unbroken picture has no gaps.
            current[t] = {grid[i][j], grid[i + 1][j], grid[i][j + 1]};
            current[t + 1] = {grid[i + 1][j + 1], grid[i][j + 1], grid[i + 1][j]};
            for (std::size_t k : {t, t + 1}) {
                for (int v = 0; v < 3; ++v)
                    texCoords[k][static_cast<std::size_t>(v)] =
                        texCoord(current[k][static_cast<std::size_t>(v)]);
                // Two statements fix the order of the draws from the generator; as constructor
                // arguments their order would be open, and one seed could give different
                // explosions.
                const float vx = signedUnit() * speed;
                const float vy = signedUnit() * speed;
                velocities[k] = engine::Vec2(vx, vy);
                spins[k] = signedUnit() * spin;
            }
        }
    saved = current;
    return true;
}

// Changes the direction only: corners and stepCount stay, so a call during the way back sends the
// pieces out again from where they are.
void ShatterSprite::boom() {
    unscheduleUpdate();
    outwards = true;
    scheduleUpdate();
}

void ShatterSprite::boomBack() {
    unscheduleUpdate();
    outwards = false;
    scheduleUpdate();
}

void ShatterSprite::restore() {
    stepCount = 0;
    current = saved;
}

void ShatterSprite::update(float) {
    // The way back is done: after 30 steps out, 30 updates bring stepCount to 0 and the next one
    // lands here. Copying saved back removes the rounding errors the steps have piled up.
    if (!outwards && stepCount <= 0) {
        restore();
        unscheduleUpdate();
        return;
    }
    const float s = outwards ? 1.f : -1.f;
    stepCount += outwards ? 1 : -1;
    for (int t = 0; t < triangleCount; ++t) {
        Triangle& tri = current[static_cast<std::size_t>(t)];
        const engine::Vec2 move = velocities[static_cast<std::size_t>(t)];
        for (engine::Vec2& p : tri) p = p + engine::Vec2(move.x * s, move.y * s);
        // Turning about the centre of the moved triangle leaves that centre in place, so a step
        // with the move and the angle negated undoes a forward step.
        const engine::Vec2 centre((tri[0].x + tri[1].x + tri[2].x) / 3, (tri[0].y + tri[1].y + tri[2].y) / 3);
        const float angle = s * spins[static_cast<std::size_t>(t)];
        const float c = std::cos(angle), sn = std::sin(angle);
        for (engine::Vec2& p : tri) {
            const float dx = p.x - centre.x, dy = p.y - centre.y;
            p = engine::Vec2(centre.x + dx * c - dy * sn, centre.y + dx * sn + dy * c);
        }
    }
}

void ShatterSprite::draw(engine::Renderer* renderer, const engine::AffineTransform& world) {
    if (renderer == nullptr || getTexture() == nullptr)
        return;
    if (triangleCount == 0) {
        Sprite::draw(renderer, world);
        return;
    }
    std::array<engine::V3F_C4B_T2F, kTriangles * 3> vertices;
    const uint8_t a = getDisplayedOpacity();
    for (int t = 0; t < triangleCount; ++t)
        for (int v = 0; v < 3; ++v) {
            engine::V3F_C4B_T2F& out = vertices[static_cast<std::size_t>(t * 3 + v)];
            const engine::Vec2 p =
                world.apply(current[static_cast<std::size_t>(t)][static_cast<std::size_t>(v)]);
            const engine::Vec2 uv = texCoords[static_cast<std::size_t>(t)][static_cast<std::size_t>(v)];
            out.x = p.x;
            out.y = p.y;
            out.u = uv.x;
            out.v = uv.y;
            // White premultiplied by the opacity.
            out.r = out.g = out.b = out.a = a;
        }
    renderer->drawTriangles(vertices.data(), static_cast<std::size_t>(triangleCount) * 3, getTexture(),
                            getBlendFunc(), getShaderProgram());
}
