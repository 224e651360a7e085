/*
 * Lets touches wipe holes into a picture. The picture is drawn once into an off-screen canvas,
 * which is the child that shows on screen. Touches are turned into picture points and queued as
 * dabs, and visit draws the queue into the canvas before the normal drawing. Next to the pixels, a
 * list of squares remembers roughly where was wiped, so that touch tests need no pixel reading;
 * getEraserOk reads the real pixels.
 */
#include "gameComponet/sprite/EraserSprite.h"

#include <cmath>

#include "engine/render/BlendFunc.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// Tied to the angle step in unitDisc: 500 steps of 0.012566371 make 6.2831855, one full turn.
// Change both together.
constexpr int kDiscPoints = 500;

// The disc brush's outline for a unit radius, shared by every eraser.
const std::vector<engine::Vec2>& unitDisc() {
    // Built on first use and then kept, so changing a brush's width only scales these points.
    static const std::vector<engine::Vec2> points = [] {
        std::vector<engine::Vec2> p;
        for (int i = 0; i < kDiscPoints; ++i) {
            const float a = static_cast<float>(i) * 0.012566371f;
            p.emplace_back(std::cos(a), std::sin(a));
        }
        return p;
    }();
    return points;
}

}  // namespace

EraserSprite* EraserSprite::create(const std::string& frameName, bool eraser, unsigned mode) {
    auto* sprite = new EraserSprite();
    return engine::autoreleasedIfInitialised(sprite, sprite->init(frameName, eraser, mode));
}

EraserSprite::~EraserSprite() = default;

bool EraserSprite::init(const std::string& frameName, bool erasing, unsigned brushMode) {
    if (!engine::Sprite::init())
        return false;
    return initData(frameName, erasing, brushMode);
}

bool EraserSprite::initData(const std::string& frameName, bool erasing, unsigned brushMode) {
    eraser = erasing;
    mode = brushMode;
    drawWidth = 10.f;
    opacity = 255.f;
    // Not added as a child: visit draws it into the canvas, and a child would show through the
    // wiped holes.
    picture = engine::Sprite::createWithSpriteFrameName(frameName);
    if (picture == nullptr)
        return false;
    pictureSize = picture->getTextureRect().size;
    // With the default centre anchor this puts the picture's lower-left corner at the canvas
    // origin: a 200 by 100 picture stands at (100, 50).
    picture->setPosition(engine::Vec2(pictureSize.width / 2.f, pictureSize.height / 2.f));
    setContentSize(pictureSize);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    canvas = engine::RenderTexture::create(static_cast<int>(pictureSize.width), static_cast<int>(pictureSize.height));
    if (canvas == nullptr)
        return false;
    canvas->setPosition(engine::Vec2(0.f, 0.f));
    addChild(canvas);
    brush = engine::DrawNode::create();
    if (brush == nullptr)
        return false;
    // Must follow the creation of the brush, because without one setDrawWidth only stores the
    // number. This replaces the 10 set above.
    setDrawWidth(60.f);
    return true;
}

// The width is used as a radius: 60 gives a disc 120 across. The old shape is cleared first, so
// the brush holds one outline at a time. Mode 1 draws a polygon and mode 0 a dot; other modes
// leave the brush empty.
void EraserSprite::setDrawWidth(float width) {
    drawWidth = width;
    if (brush == nullptr)
        return;
    brush->clear();
    if (mode == 1) {
        std::vector<engine::Vec2> outline;
        outline.reserve(kDiscPoints);
        for (const engine::Vec2& p : unitDisc()) outline.emplace_back(p.x * width, p.y * width);
        // Zero alpha is what makes the hole, since visit writes the brush's colour over the canvas
        // instead of mixing it in.
        const engine::Color4F clear(1.f, 1.f, 1.f, 0.f);
        brush->drawPolygon(outline.data(), outline.size(), clear, 0.f, clear);
    } else if (mode == 0) {
        brush->drawDot(engine::Vec2(0.f, 0.f), width, engine::Color4F(0.f, 0.f, 0.f, 0.f));
    }
}

// A file that cannot be loaded leaves the earlier stencil in place.
void EraserSprite::setDrawStencil(const std::string& file) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
    if (texture == nullptr)
        return;
    stencil = texture;
}

// Moves the origin from the sprite's centre to its lower-left corner. With the sprite at (400,
// 300) and a size of 200 by 100, a touch at (350, 310) becomes (50, 60). Scale and rotation are
// not taken into account.
engine::Vec2 EraserSprite::picturePoint(const engine::Vec2& world) const {
    return world - getPosition() + engine::Vec2(pictureSize.width / 2.f, pictureSize.height / 2.f);
}

bool EraserSprite::isErased(const engine::Vec2& point) const {
    for (const engine::Rect& r : squares) {
        if (r.containsPoint(point))
            return true;
    }
    return false;
}

// Records the square around the disc for later touch tests: radius 60 at (100, 100) gives a square
// from (40, 40) to (160, 160). A dab centred in an earlier square adds no new one, which keeps the
// list short, but it is still counted and drawn. Mode 2 records no squares.
void EraserSprite::eraseByBlend(const engine::Vec2& point) {
    if (mode != 2 && !isErased(point))
        squares.emplace_back(point - engine::Vec2(drawWidth, drawWidth), engine::Size(2.f * drawWidth, 2.f * drawWidth));
    ++dabs;
    // Drawn into the picture at the next frame, where a renderer is at hand.
    queued.push_back(point);
}

void EraserSprite::eraseByColorMask() {
    queued.push_back(lastPoint);
}

// Returning false leaves the touch to others. With erasing switched off, a touch on an unwiped
// point is still claimed but changes nothing.
bool EraserSprite::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = picturePoint(touch->getLocation());
    if (isErased(point))
        return false;
    if (eraser) {
        eraseByBlend(point);
        // Kept in world coordinates, as onTouchMoved measures its gap there and converts each dab
        // itself.
        lastPoint = touch->getLocation();
    }
    return true;
}

// Fills the way from the last point with dabs 10 apart, so a fast finger leaves no gaps. A move of
// 25 gives dabs at 10 and 20, then one at the finger itself.
void EraserSprite::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!eraser)
        return;
    const engine::Vec2 now = touch->getLocation();
    engine::Vec2 gap = now - lastPoint;
    float length = std::sqrt(gap.x * gap.x + gap.y * gap.y);
    // A move of zero length has no direction and would divide by zero; it still gets the dab at
    // the end.
    if (length > 0.f) {
        const engine::Vec2 unit(gap.x / length, gap.y / length);
        while (length >= kStep) {
            lastPoint = lastPoint + engine::Vec2(unit.x * kStep, unit.y * kStep);
            eraseByBlend(picturePoint(lastPoint));
            length -= kStep;
        }
    }
    eraseByBlend(picturePoint(now));
    lastPoint = now;
}

// Tells whether the picture is wiped completely, by reading the canvas back and stopping at the
// first pixel left. Dabs still in the queue do not count until visit has drawn them. No canvas or
// no image data gives false.
bool EraserSprite::getEraserOk() {
    engine::Image image = canvas != nullptr ? canvas->newImage() : engine::Image();
    bool ok = !image.getData().empty();
    if (ok) {
        const int w = image.getWidth(), h = image.getHeight();
        const int bytes = image.hasAlpha() ? 4 : 3;
        const unsigned char* data = image.getData().data();
        for (int x = 0; ok && x < static_cast<int>(pictureSize.width) && x < w; ++x) {
            for (int y = 0; y < static_cast<int>(pictureSize.height) && y < h; ++y) {
                // Pixels lie row after row: with a width of 200 and 4 bytes each, (3, 2) starts at
                // byte (3 + 2 * 200) * 4 = 1612.
                const unsigned char* p = data + (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * w) * bytes;
                // A pixel counts as left when all its colour channels are non-zero and so is its
                // alpha, if there is one.
                if (p[0] != 0 && p[1] != 0 && p[2] != 0 && (bytes == 3 || p[3] != 0)) {
                    ok = false;
                    break;
                }
            }
        }
    }
    eraserOk = ok;
    return ok;
}

void EraserSprite::setOpacity(uint8_t value) {
    opacity = value;
    engine::Sprite::setOpacity(value);
    // The visible picture is the canvas's own sprite, so the value has to be passed on to it.
    if (canvas != nullptr && canvas->getSprite() != nullptr)
        canvas->getSprite()->setOpacity(value);
}

void EraserSprite::onEnter() {
    engine::Sprite::onEnter();
    if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher()) {
        dispatcher->addTargetedDelegate(this, kTouchPriority, true);
        // Set only when a dispatcher took the delegate, so that onExit undoes just what was done
        // here.
        touchRegistered = true;
    }
}

void EraserSprite::onExit() {
    if (touchRegistered) {
        touchRegistered = false;
        if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher())
            dispatcher->removeDelegate(this);
    }
    engine::Sprite::onExit();
}

void EraserSprite::visit(engine::Renderer* renderer, const engine::AffineTransform& parentWorld) {
    // The canvas keeps its content between frames, so it is opened only for the first drawing or
    // for new dabs.
    if (canvas != nullptr && (!pictureDrawn || !queued.empty())) {
        canvas->begin();
        // The picture has to go in before the dabs, and only once, or it would cover the holes
        // again.
        if (!pictureDrawn) {
            picture->visit(renderer, engine::AffineTransform());
            pictureDrawn = true;
        }
        for (const engine::Vec2& p : queued) {
            if (mode == 2 && stencil != nullptr) {
                engine::Sprite* stamp = engine::Sprite::createWithTexture(stencil);
                if (stamp != nullptr) {
                    stamp->setPosition(p);
                    // Both factors are zero where the stamp is opaque, which clears the canvas
                    // there; where the stamp is fully transparent the canvas stays as it was.
                    stamp->setBlendFunc(engine::BlendFunc{engine::blend::ONE_MINUS_SRC_ALPHA, engine::blend::ONE_MINUS_SRC_ALPHA});
                    stamp->visit(renderer, engine::AffineTransform());
                }
            } else {
                brush->setPosition(p);
                // One and zero replace the canvas pixels with the brush's transparent colour.
                // Ordinary blending would leave them unchanged.
                brush->setBlendFunc(engine::BlendFunc{engine::blend::ONE, engine::blend::ZERO});
                brush->visit(renderer, engine::AffineTransform());
            }
        }
        // Each dab is drawn once; the canvas holds the result from then on.
        queued.clear();
        canvas->end();
    }
    engine::Sprite::visit(renderer, parentWorld);
}
