#pragma once

#include <string>
#include <vector>

#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"

class Effect;

// One Effect of numbered frames (prefix + n + ".png" for n from first to last), driven every frame
// while the layer is on the stage.
class EffectLayer : public engine::Layer {
public:
    // Null when first is above last (no frames). `loop` has no effect.
    static EffectLayer* create(const std::string& prefix, int first, int last, int loop, float delay);
    bool initEffectLayer(const std::string& prefix, int first, int last, int loop, float delay);

    // One delay per frame; a shorter list is refused.
    bool setDelays(const std::vector<float>& list);
    void play(engine::Ref* target, engine::SEL_CallFuncO selector, int count);
    void update(float dt) override;
    Effect* getEffect() const { return effect; }

private:
    EffectLayer() = default;
    // The layer's child.
    Effect* effect = nullptr;
};
