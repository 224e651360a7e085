#pragma once

#include "app/ZOrder.h"
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Selectors.h"
#include "gameComponet/ui/layer/GameUILayer.h"

class KPImageView;
class KPLabel;
class KPLoadingBar;
class UILayer;

// The scene-change curtain: two clouds slide in from the sides until they meet (0.5 s), a bar with
// a bird riding along it and one tip from the tips table show while the next screen loads, and the
// clouds slide out again (0.5 s). While it exists it claims and swallows every touch (priority
// -20, before anything else). GL thread only.
class ProgressLayer2 : public GameUILayer {
public:
    static constexpr int kTouchPriority = touchprio::kProgress;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideDistance = 1000.f;

    static ProgressLayer2* create();
    bool initLayer();

    // Called with no object when the clouds have closed / opened again.
    void setCallBack(engine::Ref* target, engine::SEL_CallFuncO selector);
    void setCallBack2(engine::Ref* target, engine::SEL_CallFuncO selector);
    void startAction();
    void endAction();
    void setBarVisible(bool visible);
    void setBarPercent(float percent);
    void onMoveInFinished(engine::Node* sender);
    void onMoveOutFinished(engine::Node* sender);

    // The scale both clouds get: visible width / (2 x picture width - 400) when that is above 1,
    // else 1. A picture too narrow to cover the screen from both sides (2 x width <= 400) keeps 1.
    static float cloudScale(float pictureWidth, float visibleWidth);

    // The tips come from a generator of the curtain's own, seeded from the time at its first use,
    // so the game's generator (seeded once, repeatable with the host's --seed) is never touched.
    static void seedTipRandom(uint32_t seed);
    // The tip shown: one of `tips` at random; "" for none.
    static std::string chooseTip(const std::vector<std::string>& tips);

    engine::Node* getLeftCloud() const { return leftCloud; }
    engine::Node* getRightCloud() const { return rightCloud; }
    const engine::Vec2& getClosedLeft() const { return closedLeft; }
    const engine::Vec2& getClosedRight() const { return closedRight; }
    KPLoadingBar* getBar() const { return bar; }
    KPLabel* getTipLabel() const { return tipLabel; }
    KPImageView* getImage() const { return image; }
    engine::Node* getBird() const { return bird; }
    UILayer* getUILayer() const { return uiLayer; }
    float getCloudScale() const { return cloudScaleValue; }

private:
    ProgressLayer2() : GameUILayer(kTouchPriority) {}
    static std::mt19937& tipRandom();
    void setPartsVisible(bool visible);

    engine::Node* leftCloud = nullptr;
    engine::Node* rightCloud = nullptr;
    KPLoadingBar* bar = nullptr;
    engine::Vec2 closedLeft;
    engine::Vec2 closedRight;
    engine::Ref* onClosedTarget = nullptr;
    engine::SEL_CallFuncO onClosedSelector = nullptr;
    engine::Ref* onOpenedTarget = nullptr;
    engine::SEL_CallFuncO onOpenedSelector = nullptr;
    UILayer* uiLayer = nullptr;
    engine::Node* bird = nullptr;
    KPLabel* tipLabel = nullptr;
    KPImageView* image = nullptr;
    float cloudScaleValue = 1.f;
};
