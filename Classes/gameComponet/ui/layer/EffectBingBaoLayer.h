#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "gameComponet/effect/EffectLayer.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"

// The sheet of ice a rival's snowball lays over the duel screen: it takes every touch; the first
// touch on the ice breaks it (four frames, then the last one fades), a first touch beside it
// leaves it until the duel screen lets it fade.
class EffectBingBaoLayer : public GameUILayer {
public:
    static constexpr int kTouchPriority = -13;
    static EffectBingBaoLayer* create(int sceneId);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The time-out: fades the ice away; nothing once it was broken.
    void hidde();
    void onSnowFinished(engine::Ref* effect);
    void onOpcityFinished(engine::Ref* image);

    bool isBroken() const { return broken; }
    bool isTouched() const { return touched; }
    KPImageView* getIce() const { return ice; }

    // Called once when a tap breaks the ice (the duel sends its cancel), and when the layer goes.
    std::function<void()> onBroken;
    std::function<void()> onGone;
    float age = 0.f;

protected:
    EffectBingBaoLayer() : GameUILayer(kTouchPriority) {}
    ~EffectBingBaoLayer() override;
    bool initLayer(int sceneId);

private:
    engine::RefPtr<KPImageView> ice;   // a child, or null once broken
    engine::RefPtr<EffectLayer> effect;  // a child while the break plays
    bool touched = false;
    bool broken = false;
    bool fading = false;
};
