#pragma once

#include "gameComponet/ui/layer/GameUILayer.h"

namespace engine {
class LayerColor;
}

// The white layer of the fade between screens: the whole window, fully transparent at first; the
// root layer steps its opacity. As a modal window it claims and swallows every touch while it is
// in the running tree, so nothing is tapped mid-fade. GL thread only.
class ColorLayer : public GameUILayer {
public:

    static ColorLayer* create();
    bool init() override;

    // The low 8 bits of the value.
    void setOpacity(int opacity);
    using engine::Node::setOpacity;
    float getDisplayedOpacity() const;

    engine::LayerColor* getColorLayer() const { return colorLayer; }

private:
    ColorLayer() = default;
    engine::LayerColor* colorLayer = nullptr;
};
