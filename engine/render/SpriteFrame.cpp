/*
 * Describes one rectangle of a texture, either with the texture retained from the start or with
 * just a file name that getTexture resolves through the texture cache when first asked. Both init
 * paths fill the same rect, rotation, offset and size; one fails on a null texture, the other on
 * an empty name. The destructor releases the texture held by then.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFileName, const Rect& rect) {
    auto* f = new SpriteFrame();
    return autoreleasedIfInitialised(
        f, f->initWithTextureFilename(textureFileName, rect, false, Vec2::ZERO, rect.size));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // Treated as untrimmed: no offset, and the original size is the rect's own.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* f = new SpriteFrame();
    return autoreleasedIfInitialised(f, f->initWithTexture(texture, rect, rotated, offset, originalSize));
}

SpriteFrame::~SpriteFrame() {
    if (texture_)
        texture_->release();
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    if (!texture)
        return false;
    assignRetained(texture_, texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& textureFileName, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize) {
    if (textureFileName.empty())
        return false;
    textureFileName_ = textureFileName;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

// A failed load leaves texture_ null, so the next call tries again. Once a texture is held the
// file name is not consulted, so renaming does not swap it.
Texture2D* SpriteFrame::getTexture() {
    if (!texture_ && !textureFileName_.empty())
        assignRetained(texture_, TextureCache::getInstance()->addImage(textureFileName_));
    return texture_;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    assignRetained(texture_, texture);
}

}  // namespace engine
