/*
 * Darkens the whole window except for a hole at a target point. create builds the layer and runs
 * initMask, which draws a black layer and then a halo sprite into one texture; that texture is the
 * only child. The halo is kept afterwards so that getHalo and getSize can answer from it.
 */
#include "teach/TeachMaskLayer.h"

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

namespace {

const uint8_t kDarkness = 180;

}  // namespace

TeachMaskLayer* TeachMaskLayer::create(const engine::Vec2& target, float haloScale) {
    auto* mask = new TeachMaskLayer();
    return engine::autoreleasedIfInitialised(mask, mask->init() && mask->initMask(target, haloScale));
}

TeachMaskLayer::~TeachMaskLayer() = default;

bool TeachMaskLayer::initMask(const engine::Vec2& target, float haloScale) {
    halo = engine::Sprite::createWithSpriteFrameName("teach_guangyun.png");
    // An empty sprite stands in for a missing picture, so the calls below still have an object to
    // work on.
    if (!halo)
        halo = engine::Sprite::create();
    halo->setScale(haloScale);
    halo->setPosition(target);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDarkness), win.width, win.height);
    const int w = static_cast<int>(win.width), h = static_cast<int>(win.height);
    // A window side under one pixel truncates to 0; no texture is then made and the mask fails to
    // initialise.
    engine::RenderTexture* picture = w > 0 && h > 0 ? engine::RenderTexture::create(w, h) : nullptr;
    if (!picture)
        return false;
    addChild(picture);
    // Where the halo is opaque both factors are 0: the darkening gets a clear hole.
    halo->setBlendFunc(engine::BlendFunc{engine::blend::ONE_MINUS_SRC_ALPHA, engine::blend::ONE_MINUS_SRC_ALPHA});
    picture->beginWithClear(0, 0, 0, 0);
    if (engine::Renderer* renderer = engine::Renderer::current()) {
        // The darkness must be drawn first, because the halo's blending scales what the texture
        // already holds: halo alpha 0 leaves 180, alpha 255 leaves 0.
        dark->visit(renderer, engine::AffineTransform::IDENTITY);
        halo->visit(renderer, engine::AffineTransform::IDENTITY);
    }
    picture->end();
    // Its picture is centred on half its size, so at the origin it covers the window.
    picture->setPosition(engine::Vec2::ZERO);
    return true;
}

engine::Size TeachMaskLayer::getSize() const {
    const engine::Size size = halo ? halo->getContentSize() : engine::Size();
    return engine::Size(size.width * getScaleX(), size.height * getScaleY());
}
