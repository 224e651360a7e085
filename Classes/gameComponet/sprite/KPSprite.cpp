/*
 * Makes sprites that remember the name of their texture file and can turn grey in two ways.
 * Swapping the shader greys the sprite itself and can be undone. The other way draws a sprite into
 * an off-screen image, changes the pixels and wraps the result in a new sprite, leaving the source
 * as it was. The factories share makeSprite, so the grey flag is reset only after the base set-up
 * succeeds.
 */
#include "gameComponet/sprite/KPSprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace {

// The caller passes the base initialiser to run; its result decides whether a sprite or a failure
// goes to autoreleasedIfInitialised.
template <typename Init>
KPSprite* makeSprite(Init init) {
    auto* sprite = new KPSprite();
    const bool ok = init(sprite);
    if (ok)
        sprite->initKPSprite();
    return engine::autoreleasedIfInitialised(sprite, ok);
}

engine::ShaderProgram* program(const char* key) {
    return engine::ShaderCache::getInstance()->programForKey(key);
}

}  // namespace

KPSprite* KPSprite::create(const std::string& file) {
    return makeSprite([&](KPSprite* s) { return s->initWithFile(file); });
}

KPSprite* KPSprite::createWithSpriteFrameName(const std::string& name) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // Asked first, so an unknown name ends in null without a frame lookup.
    if (!cache->hasSpriteFrame(name))
        return nullptr;
    return createWithSpriteFrame(cache->spriteFrameByName(name));
}

KPSprite* KPSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (frame == nullptr)
        return nullptr;
    KPSprite* sprite = makeSprite([&](KPSprite* s) { return s->initWithSpriteFrame(frame); });
    // Only sprites made from a frame get a texture name here. Those made from a file or a texture
    // keep it empty, and BatchNodeManager turns them away.
    if (sprite)
        sprite->textureName = frame->getTextureFileName();
    return sprite;
}

KPSprite* KPSprite::createWithTexture(engine::Texture2D* texture) {
    return makeSprite([&](KPSprite* s) { return s->initWithTexture(texture); });
}

void KPSprite::initKPSprite() {
    gray = false;
}

std::string KPSprite::getTextureName() const {
    if (textureName.empty())
        engine::log("kpsprite textureName is empty.");
    return textureName;
}

void KPSprite::addColorGray() {
    setShaderProgram(program(engine::ShaderCache::POSITION_TEXTURE_GRAY));
    gray = true;
}

void KPSprite::removeColorGray() {
    setShaderProgram(program(engine::ShaderCache::POSITION_TEXTURE_COLOR));
    gray = false;
}

// Changes the picture in place, four bytes to a pixel, and leaves alpha alone. Colours are first
// divided by alpha: 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. Zero alpha is handled
// apart, as it would divide by zero.
void KPSprite::bakeGrayOrLight(engine::Image& picture, bool light) {
    std::vector<uint8_t>& px = picture.data();
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        // What a render target holds is premultiplied; the image a texture is made from is not.
        for (int k = 0; k < 3; ++k)
            px[i + k] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (px[i + k] * 255u + a / 2) / a));
        if (light) {
            // Capped at 255, since 230 + 50 would otherwise wrap round to a dark 24.
            for (int k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>(std::min(255, px[i + k] + 50));
        } else {
            // The weights add up to 0.9, so the grey is slightly darker: white gives 229.5, cut to
            // 229.
            const double g = 0.3 * px[i + 2] + 0.4 * px[i + 1] + 0.2 * px[i];
            const uint8_t grey = static_cast<uint8_t>(g);
            px[i] = px[i + 1] = px[i + 2] = grey;
        }
    }
}

// Draws the source into a target of its content size and reads that back. It needs a current
// renderer, and gives an empty image when there is none or the size is below one pixel.
engine::Image KPSprite::snapshot(engine::Sprite* source, const engine::Color4F& background) {
    if (source == nullptr || engine::Renderer::current() == nullptr)
        return engine::Image();
    const int w = static_cast<int>(source->getContentSize().width);
    const int h = static_cast<int>(source->getContentSize().height);
    if (w < 1 || h < 1) {
        engine::log("KPSprite: a source of %dx%d pixels gives no copy", w, h);
        return engine::Image();
    }
    engine::RenderTexture* target = engine::RenderTexture::create(w, h);
    if (target == nullptr)
        return engine::Image();
    // Drawn from its lower-left corner at the target's origin, wherever the source stands.
    const engine::Vec2 anchor = source->getAnchorPoint();
    // Anchor and position are saved because the source itself is moved for the drawing; both are
    // put back before returning.
    const engine::Vec2 position = source->getPosition();
    source->setAnchorPoint(engine::Vec2::ZERO);
    source->setPosition(engine::Vec2::ZERO);
    target->beginWithClear(background.r, background.g, background.b, background.a);
    source->visit(engine::Renderer::current(), engine::AffineTransform::IDENTITY);
    target->end();
    source->setAnchorPoint(anchor);
    source->setPosition(position);
    return target->newImage();
}

// A like sprite that is null or of another type simply passes on no texture name. The field is
// read directly, so an empty name is not logged.
KPSprite* KPSprite::createWithPicture(const engine::Image& picture, const engine::Sprite* like) {
    if (picture.isEmpty())
        return nullptr;
    engine::Texture2D* texture = engine::Texture2D::createWithImage(picture, engine::PixelFormat::RGBA8888);
    KPSprite* copy = texture ? createWithTexture(texture) : nullptr;
    if (copy)
        if (auto* kp = dynamic_cast<const KPSprite*>(like))
            copy->textureName = kp->textureName;
    return copy;
}

// The clear background keeps the source's transparent parts transparent. The steps must run in
// this order, as baking expects the premultiplied pixels that snapshot returns. An empty snapshot
// gives null.
KPSprite* KPSprite::graylightWithSprite(engine::Sprite* source, bool light) {
    engine::Image picture = snapshot(source, engine::Color4F(0, 0, 0, 0));
    if (picture.isEmpty())
        return nullptr;
    bakeGrayOrLight(picture, light);
    return createWithPicture(picture, source);
}
