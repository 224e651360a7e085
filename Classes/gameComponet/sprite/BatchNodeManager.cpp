/*
 * Groups sprites into one batch node per screen and texture name. Adding a sprite looks for the
 * screen's batch, makes and registers one if there is none, and hangs the sprite under it. The
 * registry holds plain pointers, so each batch removes its own entry from its destructor through
 * forget.
 */
#include "gameComponet/sprite/BatchNodeManager.h"

#include "app/GameContext.h"

#include "app/GameScene.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/TextureCache.h"
#include "gameComponet/sprite/KPSprite.h"

namespace {

// A batch that takes its registry entry with it when it is destroyed.
class ScreenBatchNode : public engine::SpriteBatchNode {
public:
    static ScreenBatchNode* create(engine::Texture2D* texture, const engine::Node* screen,
                                   const std::string& key) {
        auto* node = new ScreenBatchNode();
        node->screen = screen;
        node->key = key;
        return engine::autoreleasedIfInitialised(node, node->initWithTexture(texture, 29));
    }
    // Reaches the manager through the current game context, so that context must still hold its
    // manager when a batch dies.
    ~ScreenBatchNode() override { BatchNodeManager::shareBatchNodeManager()->forget(screen, key, this); }

private:
    const engine::Node* screen = nullptr;
    std::string key;
};

}  // namespace

BatchNodeManager* BatchNodeManager::shareBatchNodeManager() {
    return GameContext::current().batchNodeManager();
}

std::string BatchNodeManager::intToString(int value) {
    return std::to_string(value);
}

engine::SpriteBatchNode* BatchNodeManager::findBatchNode(const GameScene* screen,
                                                         const std::string& textureName) const {
    auto s = batches.find(screen);
    if (s == batches.end())
        return nullptr;
    auto b = s->second.find(textureName);
    // A batch kept alive elsewhere after its screen went has no parent: it is no batch of this screen.
    if (b == s->second.end() || b->second->getParent() != screen)
        return nullptr;
    return b->second;
}

engine::SpriteBatchNode* BatchNodeManager::addSprite(GameScene* screen, KPSprite* sprite) {
    if (screen == nullptr || sprite == nullptr)
        return nullptr;
    // The texture name serves both as the registry key and as the file to load, so a sprite
    // without one cannot be batched.
    const std::string key = sprite->getTextureName();
    if (key.empty())
        return nullptr;
    engine::SpriteBatchNode* batch = findBatchNode(screen, key);
    if (batch == nullptr) {
        // Loaded before anything is registered, so a failed load leaves no entry behind.
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(key);
        if (texture == nullptr) {
            engine::log("BatchNodeManager: no texture %s", key.c_str());
            return nullptr;
        }
        batch = ScreenBatchNode::create(texture, screen, key);
        if (batch == nullptr)
            return nullptr;
        // Overwrites an entry whose batch has lost its parent; when that old batch dies, forget
        // sees another pointer here and leaves the new one alone.
        batches[screen][key] = batch;
        screen->addChild(batch);
    }
    batch->addChild(sprite);
    return batch;
}

// The next sprite added for this screen starts a new batch, even while the old one is still a
// child of the screen.
void BatchNodeManager::removeBatchNodes(GameScene* screen) {
    batches.erase(screen);
}

void BatchNodeManager::forget(const engine::Node* screen, const std::string& textureName,
                              const engine::SpriteBatchNode* batch) {
    auto s = batches.find(screen);
    if (s == batches.end())
        return;
    auto b = s->second.find(textureName);
    // The pointer is compared as well as the key, since a newer batch may have taken the same
    // screen and name.
    if (b != s->second.end() && b->second == batch)
        s->second.erase(b);
    // Dropping the empty inner map keeps no key for a screen that may already be freed.
    if (s->second.empty())
        batches.erase(s);
}
