#include "gameComponet/effect/EffectLayer.h"

#include "gameComponet/effect/Effect.h"

EffectLayer* EffectLayer::create(const std::string& prefix, int first, int last, int loop, float delay) {
    auto* layer = new EffectLayer();
    return engine::autoreleasedIfInitialised(layer, layer->initEffectLayer(prefix, first, last, loop, delay));
}

bool EffectLayer::initEffectLayer(const std::string& prefix, int first, int last, int loop, float delay) {
    if (!Layer::init() || first > last)
        return false;
    std::vector<std::string> names;
    std::vector<float> delays;
    for (long n = first; n <= last; ++n) {
        names.push_back(prefix + std::to_string(n) + ".png");
        delays.push_back(delay);
    }
    effect = Effect::create(delays, loop, names, {}, -1);
    if (effect == nullptr)
        return false;
    addChild(effect);
    scheduleUpdate();
    return true;
}

bool EffectLayer::setDelays(const std::vector<float>& list) {
    return effect && effect->setDelays(list);
}

void EffectLayer::play(engine::Ref* target, engine::SEL_CallFuncO selector, int count) {
    if (effect)
        effect->play(target, selector, count);
}

void EffectLayer::update(float dt) {
    if (effect == nullptr)
        return;
    // The effect's call-back may remove this layer, or the effect from it.
    retain();
    Effect* driven = effect;
    driven->retain();
    driven->update(dt);
    if (driven->getParent() != this)
        effect = nullptr;
    driven->release();
    release();
}
