#pragma once

#include "app/ZOrder.h"
#include "teach/TeachInterface.h"

namespace engine {
class Sprite;
}
class TeachMaskLayer;

// The pointing overlay: waits for the step's target (a component of a live UI layer, a map
// building or a stored point), then darkens the screen around it and points at it with a bobbing
// arrow or finger. A touch inside the lit area does what tapping the target would and finishes the
// step; every other touch is swallowed. A target that does not appear within kTargetWait seconds
// gives the step up, so the player is never locked out.
class ArrowLayer : public TeachInterface {
public:
    static constexpr int kTouchPriority = touchprio::kTeachSpeech;
    static constexpr float kSearchInterval = 0.02f;
    static constexpr float kTargetWait = 5.f;

    // Null when no step is current.
    static ArrowLayer* create(int sceneId);

    void waitTimer(float dt);
    // Inside the click area: the halo's unscaled size centred on the target.
    bool checkClicked(const engine::Vec2& point) const;
    // Does what a touch going down at the point does (the composite overlay hands touches on).
    void handleTouch(const engine::Vec2& point);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool isWaiting() const { return waiting; }
    // The target never appeared and the step was given up.
    bool gaveUp() const { return givenUp; }
    const engine::Vec2& getTarget() const { return target; }
    engine::Sprite* getPointer() const { return pointer; }
    TeachMaskLayer* getMask() const { return mask; }

private:
    friend class TeachInterface;  // start() brings it up
    ArrowLayer() : TeachInterface(kTouchPriority) {}
    bool initLayer(int sceneId) override;
    // The target point now, false while it cannot be found yet.
    bool findTarget(engine::Vec2& point) const;
    void showPointer();

    int sceneId = 0;
    bool waiting = true;
    bool givenUp = false;
    float waited = 0.f;
    engine::Vec2 target;
    TeachMaskLayer* mask = nullptr;
    engine::Sprite* pointer = nullptr;
};
