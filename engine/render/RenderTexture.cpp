/*
 * Redirects the current renderer's drawing into a texture and shows that texture through a sprite.
 * A non-null active_ marks an open capture and remembers which renderer to pop, so a repeated
 * begin() does nothing and one end() closes it. Captures of several render textures must end in
 * reverse order, because end() pops whichever target is on top.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

RenderTexture* RenderTexture::create(int widthPx, int heightPx) {
    auto* rt = new RenderTexture();
    return autoreleasedIfInitialised(rt, rt->initWithSize(widthPx, heightPx));
}

RenderTexture::~RenderTexture() {
    // An open capture is popped first, so the renderer does not keep drawing into a target whose
    // owner is gone.
    if (active_)
        end();
    if (sprite_)
        sprite_->release();
    if (texture_)
        texture_->release();
}

bool RenderTexture::initWithSize(int widthPx, int heightPx) {
    if (!Node::init())
        return false;
    auto* t = new Texture2D();
    if (!t->initAsRenderTarget(widthPx, heightPx)) {
        // Not yet in texture_, so the destructor would not release it.
        delete t;
        return false;
    }
    texture_ = t;
    sprite_ = Sprite::createWithTexture(texture_);
    if (!sprite_)
        return false;
    sprite_->retain();
    // GL targets store the bottom row first.
    sprite_->setFlipY(true);
    sprite_->setPosition(Vec2(widthPx * 0.5f, heightPx * 0.5f));
    setContentSize(texture_->getContentSize());
    return true;
}

void RenderTexture::begin() {
    if (active_)
        return;
    active_ = Renderer::current();
    if (active_)
        active_->pushRenderTarget(texture_);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (active_) {
        active_->clearTarget(Color4F(r, g, b, a));
        return;
    }
    // Outside a capture, the clear opens and closes one of its own.
    begin();
    if (active_)
        active_->clearTarget(Color4F(r, g, b, a));
    end();
}

void RenderTexture::end() {
    if (!active_)
        return;
    active_->popRenderTarget();
    active_ = nullptr;
}

void RenderTexture::renderNode(Node* node) {
    if (!node)
        return;
    begin();
    if (active_)
        node->visit(active_, AffineTransform::IDENTITY);
    end();
}

Image RenderTexture::newImage() {
    Renderer* r = active_ ? active_ : Renderer::current();
    if (!r)
        return Image();
    // Reads the renderer's top target, which is this texture only while no other target is pushed
    // over it.
    if (active_)
        return r->readTarget();
    r->pushRenderTarget(texture_);
    Image image = r->readTarget();
    r->popRenderTarget();
    return image;
}

bool RenderTexture::saveToFile(const std::string& path) {
    Image image = newImage();
    return !image.isEmpty() && image.savePNG(path);
}

void RenderTexture::visit(Renderer* renderer, const AffineTransform& parentWorld) {
    if (!visible_)
        return;
    // The sprite is not added as a child, so it is visited by hand with this node's transform
    // already applied.
    AffineTransform world = nodeToParentTransform().concat(parentWorld);
    Node::visit(renderer, parentWorld);
    // The picture is drawn over the node's children only when it is not being drawn into.
    if (!active_)
        sprite_->visit(renderer, world);
}

}  // namespace engine
