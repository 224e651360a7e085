/*
 * Makes sprites that draw with the shared grey program, which initWithTexture puts on. Creation by
 * frame name leads into creation by frame, and both give null when there is no frame to draw.
 */
#include "gameComponet/ui/parse/componet/GraySprite.h"

#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

GraySprite* GraySprite::create(const std::string& file) {
    auto* sprite = new GraySprite();
    return engine::autoreleasedIfInitialised(sprite, sprite->initWithFile(file));
}

GraySprite* GraySprite::createWithSpriteFrameName(const std::string& name) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // Asked first so that an unknown name ends here with null and is never looked up.
    if (!cache->hasSpriteFrame(name))
        return nullptr;
    return createWithSpriteFrame(cache->spriteFrameByName(name));
}

GraySprite* GraySprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (frame == nullptr)
        return nullptr;
    auto* sprite = new GraySprite();
    GraySprite* made = engine::autoreleasedIfInitialised(sprite, sprite->initWithSpriteFrame(frame));
    // Set only after a successful init, since the frame is what knows the texture's file name.
    if (made)
        made->setTextureName(frame->getTextureFileName());
    return made;
}

bool GraySprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
    if (!KPSprite::initWithTexture(texture, rect, rotated))
        return false;
    initKPSprite();
    // Comes after both init steps, so a program chosen by them does not replace the grey one.
    setShaderProgram(grayProgram());
    return true;
}

engine::ShaderProgram* GraySprite::grayProgram() {
    // The engine's grey program: the luminance weights above, the texel's alpha kept, the vertex
    // colour unused. One program, cached under its key, serves every grey sprite.
    return engine::ShaderCache::getInstance()->programForKey(engine::ShaderCache::POSITION_TEXTURE_GRAY);
}
