/*
 * Draws a picture as up to nine quads cut from one texture rect, so that the corners hold their
 * size while the rest fills the content size. The create functions all end in initWithSpriteFrame,
 * which copies the frame's rect, rotation and trim into members and retains its texture; the frame
 * itself is not kept. draw derives the grid afresh from those members each time, so a new content
 * size or new cap insets show at the next draw without another init.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/render/FrameTexCoord.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return create(file, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t)
        return nullptr;
    SpriteFrame* f = SpriteFrame::createWithTexture(t, Rect(Vec2::ZERO, t->getContentSize()));
    return createWithSpriteFrame(f, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    return autoreleasedIfInitialised(s, s->initWithSpriteFrame(frame, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name), capInsets);
}

// texture_ is still null when initWithSpriteFrame returned before taking a texture, hence the
// test.
Scale9Sprite::~Scale9Sprite() {
    if (texture_)
        texture_->release();
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !frame->getTexture() || !Node::init())
        return false;
    assignRetained(texture_, frame->getTexture());
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    // Trimmed frames slice their stored rect; cap insets, given in the untrimmed picture, move with the trim.
    originalSize_ = rect_.size;
    const Size& untrimmed = frame->getOriginalSize();
    // Offset y points up while picture rows count down, so it is subtracted. With a 100x80
    // picture, a 60x40 rect and offset (5, -10), x is 20 + 5 = 25 and y is 20 + 10 = 30.
    trimOrigin_ = Vec2((untrimmed.width - rect_.size.width) * 0.5f + frame->getOffset().x,
                       (untrimmed.height - rect_.size.height) * 0.5f - frame->getOffset().y);
    capInsets_ = capInsets;
    Node::setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(originalSize_);
    return true;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || !texture_ || contentSize_.width <= 0 || contentSize_.height <= 0)
        return;
    const float ow = originalSize_.width, oh = originalSize_.height;
    Rect caps = capInsets_;
    if (caps.size.width <= 0 || caps.size.height <= 0) {
        // The thirds are of the stored rect, not of the untrimmed picture: a 90x60 rect gives a
        // centre of 30x20 at (30, 20).
        caps = Rect(ow / 3.f, oh / 3.f, ow / 3.f, oh / 3.f);
    } else {
        // Clamping keeps insets that reach into the trimmed border inside the stored rect. Insets
        // from x = 30 to 70 with a trim origin of 25 become 5 to 45.
        float x0 = std::clamp(caps.getMinX() - trimOrigin_.x, 0.f, ow),
              x1 = std::clamp(caps.getMaxX() - trimOrigin_.x, 0.f, ow);
        float y0 = std::clamp(caps.getMinY() - trimOrigin_.y, 0.f, oh),
              y1 = std::clamp(caps.getMaxY() - trimOrigin_.y, 0.f, oh);
        caps = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // Source columns and rows in picture pixels (x right, y down).
    const float sx[4] = {0, caps.getMinX(), caps.getMaxX(), ow};
    const float sy[4] = {0, caps.getMinY(), caps.getMaxY(), oh};
    // Destination: fixed corners, shrunk in proportion when the size is smaller than both corners.
    float left = sx[1], right = ow - sx[2], top = sy[1], bottom = oh - sy[2];
    // Division happens only when the corners exceed a positive content size, so the divisor cannot
    // be zero. Corners of 20 + 20 in a width of 30 give 0.75, hence 15 each and a centre of no
    // width.
    float kx = (left + right) > contentSize_.width ? contentSize_.width / (left + right) : 1.f;
    float ky = (top + bottom) > contentSize_.height ? contentSize_.height / (top + bottom) : 1.f;
    const float dx[4] = {0, left * kx, contentSize_.width - right * kx, contentSize_.width};
    // Node space is y up: the picture's top row is at the content height.
    const float dy[4] = {contentSize_.height, contentSize_.height - top * ky, bottom * ky, 0};

    const float tw = static_cast<float>(texture_->getPixelsWide()),
                th = static_cast<float>(texture_->getPixelsHigh());
    unsigned a = getDisplayedOpacity();
    // Colour is premultiplied by opacity to suit the default blend function: 200 at opacity 128
    // becomes 200 * 128 / 255 = 100.
    const uint8_t r = static_cast<uint8_t>(color_.r * a / 255), g = static_cast<uint8_t>(color_.g * a / 255),
                  b = static_cast<uint8_t>(color_.b * a / 255);
    auto texAt = [&](float px, float py, float& u, float& v) {
        Vec2 t = frameTexCoord(rect_, rotated_, tw, th, px, py);
        u = t.x;
        v = t.y;
    };
    V3F_C4B_T2F_Quad quads[9];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Insets that touch an edge leave a source column or row empty. Skipping it means n
            // can be below nine, so only the first n quads are filled and passed on.
            if (sx[col + 1] <= sx[col] || sy[row + 1] <= sy[row])
                continue;
            V3F_C4B_T2F_Quad& q = quads[n++];
            struct Corner {
                V3F_C4B_T2F* v;
                // c picks a vertical grid line in sx and dx, r a horizontal one in sy and dy. The
                // same pair indexes source and destination, which keeps neighbouring quads joined
                // on shared corners.
                int c, r;
            } corners[4] = {
                {&q.tl, col, row}, {&q.bl, col, row + 1}, {&q.tr, col + 1, row}, {&q.br, col + 1, row + 1}};
            for (const Corner& k : corners) {
                Vec2 p = world.apply(Vec2(dx[k.c], dy[k.r]));
                k.v->x = p.x;
                k.v->y = p.y;
                texAt(sx[k.c], sy[k.r], k.v->u, k.v->v);
                k.v->r = r;
                k.v->g = g;
                k.v->b = b;
                k.v->a = static_cast<uint8_t>(a);
            }
        }
    }
    renderer->drawQuads(quads, static_cast<std::size_t>(n), texture_, blend_, nullptr);
}

}  // namespace engine
