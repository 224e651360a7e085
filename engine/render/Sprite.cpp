/*
 * Shows one rect of a texture as a quad, with trim, flip, colour and opacity worked out when the
 * quad is built. Each initWith function that succeeds passes through the three-argument
 * initWithTexture, and frames then go on to setDisplayFrame for their trim. The setters only store
 * state; getQuad turns it into node-space vertices, and draw moves those to world space and hands
 * them to the renderer. Code that reads the picture calls realizePending first, since a subclass
 * may not have made it yet.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/FrameTexCoord.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// Shares the allocate, init and autorelease steps among the create functions; each passes its own
// init call as a lambda returning success.
template <typename Init>
Sprite* makeSprite(Init init) {
    auto* s = new Sprite();
    return autoreleasedIfInitialised(s, init(s));
}
}  // namespace

Sprite* Sprite::create() {
    return makeSprite([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& file) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return makeSprite(
        [&](Sprite* s) { return s->initWithTexture(TextureCache::getInstance()->addImage(file), rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::Sprite() {
    Node::setAnchorPoint(Vec2(0.5f, 0.5f));
}

// Gives up the references taken through assignRetained in setTexture and setShaderProgram.
Sprite::~Sprite() {
    if (texture_)
        texture_->release();
    if (program_)
        program_->release();
}

bool Sprite::init() {
    if (!Node::init())
        return false;
    // Set after Node::init(), so the sprite ends up centred whatever that call does to the anchor.
    Node::setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t)
        return false;
    return initWithTexture(t);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture)
        return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!init())
        return false;
    // A sprite initialised again starts unflipped and untrimmed; blend_ and program_ are not reset
    // here.
    flipX_ = flipY_ = false;
    frameOffset_ = Vec2::ZERO;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return false;
    Texture2D* t = frame->getTexture();
    if (!t)
        return false;
    if (!initWithTexture(t, frame->getRect(), frame->isRotated()))
        return false;
    // Must follow initWithTexture, which clears the offset and makes the content size that of the
    // bare rect. This call puts in the frame's offset and untrimmed size.
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

void Sprite::setTexture(Texture2D* texture) {
    assignRetained(texture_, texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    // A plain rect is untrimmed: the offset of a frame shown before must not move it.
    frameOffset_ = Vec2::ZERO;
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    // The offset is stored directly and the three-argument setTextureRect is used below, because
    // the one-argument form would set it back to zero.
    frameOffset_ = frame->getOffset();
    Texture2D* t = frame->getTexture();
    // A frame without a texture leaves the present one in place and changes only the rect, offset
    // and size.
    if (t && t != texture_)
        setTexture(t);
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

SpriteFrame* Sprite::displayFrame() const {
    realizePending();
    // The content size serves as the frame's untrimmed size, so a size set by hand since the last
    // frame ends up in the new frame too.
    return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, frameOffset_, contentSize_);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    realizePending();
    // Compares texture and rect only: frames that differ just in offset, rotation or untrimmed
    // size count as the same.
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

// Only the flag changes; getQuad applies it, so the rect and offset stay as the frame gave them.
void Sprite::setFlipX(bool flip) {
    flipX_ = flip;
}
void Sprite::setFlipY(bool flip) {
    flipY_ = flip;
}
void Sprite::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
}
void Sprite::setColor(const Color3B& color) {
    Node::setColor(color);
}
void Sprite::setShaderProgram(ShaderProgram* program) {
    assignRetained(program_, program);
}

V3F_C4B_T2F_Quad Sprite::getQuad() const {
    realizePending();
    V3F_C4B_T2F_Quad q;
    // The trimmed rect sits inside the content size, moved by the frame offset (flip mirrors the offset).
    float ox = flipX_ ? -frameOffset_.x : frameOffset_.x, oy = flipY_ ? -frameOffset_.y : frameOffset_.y;
    // With content 100x80, a 60x40 rect and offset (5, -10), x runs from 25 to 85 and y from 10 to
    // 50. Flipped in x the offset is -5 and x runs from 15 to 75, the mirror image about the
    // middle at 50.
    float x0 = ox + (contentSize_.width - rect_.size.width) * 0.5f;
    float y0 = oy + (contentSize_.height - rect_.size.height) * 0.5f;
    float x1 = x0 + rect_.size.width, y1 = y0 + rect_.size.height;
    q.tl.x = x0;
    q.tl.y = y1;
    q.bl.x = x0;
    q.bl.y = y0;
    q.tr.x = x1;
    q.tr.y = y1;
    q.br.x = x1;
    q.br.y = y0;

    // A size of 1 stands in when there is no texture, so getQuad can still be called on an empty
    // sprite.
    float tw = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 1.f;
    float th = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 1.f;
    // Texture coordinates of the four corners as shown (v = 0 is the image's top row).
    float u[4], v[4];  // tl, bl, tr, br
    // Corners in picture pixels with y down, in the order tl, bl, tr, br; the swaps below and the
    // array c rely on that order.
    const float px[4] = {0, 0, rect_.size.width, rect_.size.width};
    const float py[4] = {0, rect_.size.height, 0, rect_.size.height};
    for (int i = 0; i < 4; ++i) {
        Vec2 t = frameTexCoord(rect_, rectRotated_, tw, th, px[i], py[i]);
        u[i] = t.x;
        v[i] = t.y;
    }
    // Positions stay put and the coordinates trade places, left with right here and top with
    // bottom below. u and v move as a pair because in a rotated frame a step across the picture
    // can run along v.
    if (flipX_) {
        std::swap(u[0], u[2]);
        std::swap(v[0], v[2]);
        std::swap(u[1], u[3]);
        std::swap(v[1], v[3]);
    }
    if (flipY_) {
        std::swap(u[0], u[1]);
        std::swap(v[0], v[1]);
        std::swap(u[2], u[3]);
        std::swap(v[2], v[3]);
    }
    V3F_C4B_T2F* c[4] = {&q.tl, &q.bl, &q.tr, &q.br};
    unsigned a = getDisplayedOpacity();
    for (int i = 0; i < 4; ++i) {
        c[i]->u = u[i];
        c[i]->v = v[i];
        // Premultiplied as the blend default expects: a channel of 200 at opacity 128 becomes 100,
        // while alpha stays 128.
        c[i]->r = static_cast<uint8_t>(color_.r * a / 255);
        c[i]->g = static_cast<uint8_t>(color_.g * a / 255);
        c[i]->b = static_cast<uint8_t>(color_.b * a / 255);
        c[i]->a = static_cast<uint8_t>(a);
    }
    return q;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& world) {
    // Comes before the texture test, because a subclass may only now create the texture; testing
    // first would skip that draw.
    realizePending();
    if (!renderer || !texture_)
        return;
    V3F_C4B_T2F_Quad q = getQuad();
    // Changes the local copy only, so each draw starts again from node space.
    for (V3F_C4B_T2F* c : {&q.tl, &q.bl, &q.tr, &q.br}) {
        Vec2 p = world.apply(Vec2(c->x, c->y));
        c->x = p.x;
        c->y = p.y;
    }
    renderer->drawQuad(q, texture_, blend_, program_);
}

}  // namespace engine
