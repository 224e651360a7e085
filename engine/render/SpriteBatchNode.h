#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A parent for sprites of one texture. The renderer already merges consecutive quads that share texture,
// blend function and program, so children of a batch draw in one call; the node keeps the texture alive and
// logs a child of another texture (which still draws, in a call of its own).
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);

    ~SpriteBatchNode() override;
    bool initWithTexture(Texture2D* texture, unsigned capacity);
    Texture2D* getTexture() const { return texture_; }

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

private:
    Texture2D* texture_ = nullptr;
};

}  // namespace engine
