/*
 * Draws a solid rectangle the size of the node's content. Variants without a size use the
 * director's window size, and all of them end in the three-argument initWithColor, which stores
 * the colour's parts in the node's own colour, opacity and size. draw reads those fields on every
 * call, so later changes through the setters show up by themselves.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    return autoreleasedIfInitialised(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: init() is virtual and would lead back here through
    // LayerColor::init without end.
    if (!Layer::init())
        return false;
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    // Replaces the window size Layer::init has just set, so it has to come after that call.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, contentSize_.height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(contentSize_.width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& world) {
    uint8_t alpha = getDisplayedOpacity();
    if (!renderer || alpha == 0 || contentSize_.width <= 0.f || contentSize_.height <= 0.f)
        return;
    renderer->drawSolidQuad(world, contentSize_, Color4B(color_, alpha));
}

}  // namespace engine
