/*
 * Runs the ice sheet from its first touch to its removal. A hit swaps the ice for the break
 * animation, then a still of the last frame fades out, and the end of that fade reports the layer
 * gone and removes it. The time-out takes a shorter path and fades the unbroken ice straight to
 * the same end. The flags and the ice pointer, cleared on a break, record which stage has been
 * reached.
 */
#include "gameComponet/ui/layer/EffectBingBaoLayer.h"

#include "engine/base/Log.h"
#include "engine/touch/Touch.h"
#include "gameComponet/effect/EffectLayer.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"

namespace {
// The ice frames are drawn small; the sheet is stretched evenly over the question and options.
constexpr float kIceScale = 3.4f;
}  // namespace

EffectBingBaoLayer* EffectBingBaoLayer::create(int sceneId) {
    auto* layer = new EffectBingBaoLayer();
    return engine::autoreleasedIfInitialised(layer, layer->initLayer(sceneId));
}

EffectBingBaoLayer::~EffectBingBaoLayer() = default;

bool EffectBingBaoLayer::initLayer(int) {
    if (!engine::Layer::init())
        return false;
    // A missing frame does not fail the layer: it still takes touches, but has nothing to break or
    // fade.
    ice = KPImageView::createWithFrameName("bingdong_effect_1.png");
    if (ice != nullptr) {
        ice->setScale(kIceScale);
        addChild(ice);
    }
    return true;
}

bool EffectBingBaoLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (touched)
        return true;
    // Set before the hit test, so a first touch beside the ice uses up the only chance to break
    // it.
    touched = true;
    if (ice == nullptr || effect != nullptr || !ice->hitTest(touch->getLocation()))
        return true;
    ice->removeFromParentAndCleanup(true);
    // hidde() tests this pointer, so a time-out during the break cannot start a second fade.
    ice = nullptr;
    broken = true;
    effect = EffectLayer::create("bingdong_effect_", 1, 4, 0, 0.5f);
    if (effect != nullptr) {
        effect->setDelays({0.1f, 0.25f, 0.6f, 1.0f});
        effect->setScale(kIceScale);
        addChild(effect);
        effect->play(this, ENGINE_CALLFUNC_O(EffectBingBaoLayer::onSnowFinished), 1);
    }
    if (onBroken)
        onBroken();
    // No animation means no finish callback, so the last stage is started by hand. It comes after
    // onBroken because it may remove the layer.
    if (effect == nullptr)
        onSnowFinished(nullptr);
    return true;
}

void EffectBingBaoLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void EffectBingBaoLayer::onTouchEnded(engine::Touch*, engine::Event*) {}

void EffectBingBaoLayer::onSnowFinished(engine::Ref*) {
    if (effect != nullptr) {
        effect->removeFromParentAndCleanup(true);
        effect = nullptr;
    }
    KPImageView* last = KPImageView::createWithFrameName("bingdong_effect_4.png");
    if (last == nullptr) {
        // Without the last frame there is nothing to fade, so the layer goes at once and onGone is
        // still called.
        onOpcityFinished(nullptr);
        return;
    }
    last->setScale(kIceScale);
    addChild(last);
    fading = true;
    last->runOpacityAction(1.0f, 0, this, ENGINE_CALLFUNC_O(EffectBingBaoLayer::onOpcityFinished));
}

void EffectBingBaoLayer::hidde() {
    if (ice == nullptr || fading)
        return;
    fading = true;
    ice->runOpacityAction(1.0f, 0, this, ENGINE_CALLFUNC_O(EffectBingBaoLayer::onOpcityFinished));
}

void EffectBingBaoLayer::onOpcityFinished(engine::Ref*) {
    const engine::RefPtr<EffectBingBaoLayer> keep(this);  // the duel and the parent may let go here
    if (onGone) {
        // Moved out and cleared before the call, so the callback runs once even if it leads back
        // here.
        auto gone = std::move(onGone);
        onGone = nullptr;
        gone();
    }
    removeFromParentAndCleanup(true);
}
