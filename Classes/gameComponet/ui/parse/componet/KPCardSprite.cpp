/*
 * Keeps stacked sprites together with the names they were made from, so that a change of look can
 * make them again in the normal or the grey class. The append methods for sprites fill two pairs
 * of parallel vectors, one for image files and one for sprite frames, and setSpriteEnable sends
 * both pairs through rebuild. Each sprite in the vectors carries one retain of its own besides the
 * parent's, dropped in rebuild or in the destructor.
 */
#include "gameComponet/ui/parse/componet/KPCardSprite.h"

#include <algorithm>

#include "gameComponet/sprite/KPSprite.h"
#include "gameComponet/ui/parse/componet/GraySprite.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"

namespace {

KPSprite* makeSide(const std::string& name, bool fromFrame, bool normal) {
    if (fromFrame)
        return normal ? KPSprite::createWithSpriteFrameName(name) : GraySprite::createWithSpriteFrameName(name);
    return normal ? KPSprite::create(name) : GraySprite::create(name);
}

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

KPCardSprite* KPCardSprite::create() {
    auto* card = new KPCardSprite();
    return engine::autoreleasedIfInitialised(card, card->engine::Node::init());
}

KPCardSprite::~KPCardSprite() {
    for (KPSprite* sprite : fileSprites) sprite->release();
    for (KPSprite* sprite : frameSprites) sprite->release();
}

KPSprite* KPCardSprite::apendSprite(const std::string& fileName, int zOrder) {
    KPSprite* sprite = makeSide(fileName, false, true);
    if (!sprite)
        return nullptr;
    addChild(sprite, zOrder);
    sprite->retain();
    // Name and sprite are stored only once the sprite exists, so equal indexes keep belonging
    // together.
    fileNames.push_back(fileName);
    fileSprites.push_back(sprite);
    return sprite;
}

KPSprite* KPCardSprite::appendSpriteWithFrameName(const std::string& frameName, int zOrder) {
    KPSprite* sprite = makeSide(frameName, true, true);
    if (!sprite)
        return nullptr;
    addChild(sprite, zOrder);
    sprite->retain();
    frameNames.push_back(frameName);
    frameSprites.push_back(sprite);
    return sprite;
}

KPImageView* KPCardSprite::appendKPImageWithFrameName(const std::string& frameName, int zOrder) {
    KPImageView* image = KPImageView::createWithFrameName(frameName);
    if (image)
        addChild(image, zOrder);
    return image;
}

void KPCardSprite::setSpriteEnable(bool enable) {
    setSpriteEnable(enable, {});
}

void KPCardSprite::setSpriteEnable(bool enable, const std::vector<std::string>& keep) {
    rebuild(enable, keep, false);
    rebuild(enable, keep, true);
}

// Replaces sprites even when they already have the wanted look. Pointers returned earlier by the
// append methods go stale here, so callers must fetch them again from the getters after a switch.
void KPCardSprite::rebuild(bool enable, const std::vector<std::string>& keep, bool fromFrames) {
    const std::vector<std::string>& names = fromFrames ? frameNames : fileNames;
    std::vector<KPSprite*>& sprites = fromFrames ? frameSprites : fileSprites;
    for (std::size_t i = 0; i < names.size() && i < sprites.size(); ++i) {
        if (listed(keep, names[i]))
            continue;
        KPSprite* fresh = makeSide(names[i], fromFrames, enable);
        if (!fresh)
            continue;  // the old look stays rather than a hole in the stack
        KPSprite* old = sprites[i];
        // Read from the old sprite so the stacking holds: one at z-order 3 is replaced at 3.
        const int zOrder = old->getZOrder();
        old->removeFromParentAndCleanup(true);
        old->release();
        addChild(fresh, zOrder);
        fresh->retain();
        sprites[i] = fresh;
    }
}

// File sprites win whatever the order of adding: a frame sprite added first still yields to a
// later file sprite.
engine::Node* KPCardSprite::getRendNode() {
    if (!fileSprites.empty())
        return fileSprites.front();
    if (!frameSprites.empty())
        return frameSprites.front();
    return this;
}
