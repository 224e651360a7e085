#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    // Full design-frame size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    static LayerColor* create();
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    Color4B getColor4B() const { return Color4B(color_, opacity_); }

    void draw(Renderer* renderer, const AffineTransform& world) override;
};

}  // namespace engine
