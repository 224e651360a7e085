#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Node;
class SpriteBatchNode;
}  // namespace engine
class GameScene;
class KPSprite;

// One sprite batch per screen and sheet texture, so that a screen's sprites of one sheet draw in
// one call. The batches are children of their screen; an entry goes when its batch goes (with its
// screen or on its own), so a later screen at a freed screen's address never finds a stale one.
class BatchNodeManager : public engine::Ref {
public:
    static BatchNodeManager* shareBatchNodeManager();

    // Adds the sprite to the screen's batch of the sprite's texture, creating it as a child of the
    // screen, and returns the batch. Null (nothing added) for a sprite without a texture name or a
    // texture that cannot be loaded.
    engine::SpriteBatchNode* addSprite(GameScene* screen, KPSprite* sprite);
    // Forgets the screen's batches; they stay in the screen.
    void removeBatchNodes(GameScene* screen);
    engine::SpriteBatchNode* findBatchNode(const GameScene* screen, const std::string& textureName) const;

    static std::string intToString(int value);

    // Called by a batch as it goes.
    void forget(const engine::Node* screen, const std::string& textureName,
                const engine::SpriteBatchNode* batch);

private:
    friend class GameContext;
    BatchNodeManager() = default;
    // Not retained: each batch is its screen's child and reports its own end.
    std::map<const engine::Node*, std::map<std::string, engine::SpriteBatchNode*>> batches;
};
