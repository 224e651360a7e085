#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

// The tutorial's darkening: the window in black at alpha 180 with a lit hole where the halo
// "teach_guangyun.png" lies, drawn once into a texture of the window size.
class TeachMaskLayer : public engine::Layer {
public:
    static TeachMaskLayer* create(const engine::Vec2& target, float haloScale);
    // The halo picture's size times this layer's own scale (the halo's scale is left out).
    engine::Size getSize() const;
    engine::Sprite* getHalo() const { return halo.get(); }

private:
    TeachMaskLayer() = default;
    ~TeachMaskLayer() override;
    bool initMask(const engine::Vec2& target, float haloScale);

    engine::RefPtr<engine::Sprite> halo;  // drawn into the texture, never a child
};
