#pragma once

#include "app/ZOrder.h"
#include <string>

#include "engine/scene/Layer.h"

namespace GameEvents {
struct LoadClose;
}  // namespace GameEvents

namespace engine {
class Sprite;
}

// The busy overlay a screen shows while it waits for a reply: a dark cover over the window with a
// turning spinner, which blocks touches. Closed by "load_close" (every live overlay hears it) or by
// any touch.
class LoadLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = touchprio::kLoading;
    static constexpr int kCoverOpacity = 100;
    static constexpr int kCoverZOrder = zorder::kLoadCover;
    static constexpr int kCoverTag = 50000;
    static constexpr int kSpinnerZOrder = zorder::kLoadSpinner;
    static constexpr const char* kSheet = "load/loading.plist";
    static constexpr int kSpinnerFrames = 24;
    static constexpr float kSpinnerFrameSeconds = 0.1f;
    static constexpr float kSpinnerScale = 0.5f;

    // With the cover, for the scene given / for the current screen.
    static LoadLayer* create(int sceneId);
    static LoadLayer* create();
    static LoadLayer* createWithBg(int sceneId, bool withBackground);
    ~LoadLayer() override;

    bool initLoadLayer(int sceneId, bool withBackground);
    void onCloseEvent(engine::Ref* sender);
    void onLoadClose(const GameEvents::LoadClose& event);
    void setAutoRemove(bool remove) { autoRemove = remove; }
    bool isAutoRemove() const { return autoRemove; }
    bool isBlocksTouches() const { return blocksTouches; }
    engine::Sprite* getSpinner() const { return spinner; }

    // Puts the spinner at the point.
    void setPoint(const engine::Vec2& point);
    // Closed by this event instead of "load_close".
    void resetCloseEvent(const std::string& eventName);
    void loadLogic() { logicFlag = true; }
    void closeTimer(float) {}

    void onEnter() override;
    void onExit() override;
    // With autoRemove the touch closes the overlay; every touch is claimed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The spinner sprite of both busy overlays, turning endlessly at the window's centre.
    static engine::Sprite* makeSpinner();

private:
    LoadLayer() = default;

    bool logicFlag = false;
    bool blocksTouches = false;
    engine::Sprite* spinner = nullptr;  // a child
    bool autoRemove = false;
};
