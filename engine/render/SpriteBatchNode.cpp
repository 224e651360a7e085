/*
 * Builds a scene node around one retained texture, which the destructor releases. Both factories
 * end in initWithTexture, which fails on a null texture. addChild compares a sprite's texture with
 * the node's own but adds the child either way.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    return createWithTexture(TextureCache::getInstance()->addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    auto* b = new SpriteBatchNode();
    return autoreleasedIfInitialised(b, b->initWithTexture(texture, capacity));
}

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_)
        texture_->release();
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    if (!texture || !Node::init())
        return false;
    // Room set aside up front, not a limit: more children than capacity still fit.
    children_.reserve(capacity);
    assignRetained(texture_, texture);
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    // Null for a child that is no Sprite; it is added without a texture check.
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite && sprite->getTexture() != texture_)
        logWarning("SpriteBatchNode: child sprite uses another texture");
    Node::addChild(child, zOrder, tag);
}

}  // namespace engine
