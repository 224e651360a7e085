#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
}

// The white layer of the fade between screens: the whole window, fully transparent at first; the
// root layer steps its opacity. While it is in the running tree it claims and swallows every touch
// (priority -2, as every modal window), so nothing is tapped mid-fade. GL thread only.
//
// Modal windows derive from the popup base of the UI framework; this layer needs nothing of it
// but the swallowing delegate, which it registers itself.
class ColorLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -2;

    static ColorLayer* create();
    bool init() override;

    // The low 8 bits of the value.
    void setOpacity(int opacity);
    using engine::Node::setOpacity;
    float getDisplayedOpacity() const;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    engine::LayerColor* getColorLayer() const { return colorLayer; }

private:
    ColorLayer() = default;
    engine::LayerColor* colorLayer = nullptr;
};
