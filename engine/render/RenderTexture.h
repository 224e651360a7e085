#pragma once

#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace engine {

class Renderer;
class Sprite;
class Texture2D;

// An off-screen RGBA target with a sprite that shows it. Between begin() and end() everything drawn through
// the current renderer lands in the texture (world = the texture's pixels, y up).
class RenderTexture : public Node {
public:
    static RenderTexture* create(int widthPx, int heightPx);

    ~RenderTexture() override;
    bool initWithSize(int widthPx, int heightPx);

    // Uses Renderer::current(); nothing happens without one.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    void end();
    // begin(), node->visit() with the identity as parent transform, end().
    void renderNode(Node* node);

    // Its texture read back, rows top to bottom; empty on the null back end.
    Image newImage();
    bool saveToFile(const std::string& path);

    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const { return texture_; }

    void visit(Renderer* renderer, const AffineTransform& parentWorld) override;

private:
    Texture2D* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    Renderer* active_ = nullptr;
};

}  // namespace engine
