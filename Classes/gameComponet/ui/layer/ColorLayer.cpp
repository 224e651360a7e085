/*
 * Draws a white, window-sized child layer that starts at alpha 0 and forwards opacity changes and
 * readings to it.
 */
#include "gameComponet/ui/layer/ColorLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

ColorLayer* ColorLayer::create() {
    auto* layer = new ColorLayer();
    return engine::autoreleasedIfInitialised(layer, layer->init());
}

bool ColorLayer::init() {
    if (!engine::Layer::init())
        return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    colorLayer = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0), win.width, win.height);
    addChild(colorLayer);
    return true;
}

// Does nothing before init() has built the child. The mask wraps instead of clamping: 255 stays
// 255, 256 becomes 0 and -1 becomes 255.
void ColorLayer::setOpacity(int opacity) {
    if (colorLayer)
        colorLayer->setOpacity(static_cast<uint8_t>(opacity & 0xFF));
}

float ColorLayer::getDisplayedOpacity() const {
    return colorLayer ? static_cast<float>(colorLayer->getDisplayedOpacity()) : 0.f;
}
