#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The persistent root layer: the only child of the one engine scene and the parent of every
// screen. It runs the switches that screens request. GL thread only.
class MainScene : public engine::Layer {
public:
    static MainScene* shareMainScene();
    // A new engine scene holding the root layer as its only child (used once, at start-up).
    static engine::Scene* scene();

    bool init() override;

    // Starts a switch: the old screen of a replacement goes at once, its resources are released
    // 0.02 s later and the new screen is created 0.02 s after that. Returns false (and changes
    // nothing) while another switch is under way.
    bool changeScene(int mode, int transition, int sceneId);
    bool isSwitching() const { return switching; }
    // Remembers a switch asked for while one runs (a later ask replaces an earlier one); it is
    // started when the running switch has ended.
    void queueSwitch(int mode, int transition, int sceneId);
    bool hasQueuedSwitch() const { return queued; }
    // Drops the switch under way and the queued one with their timers; the screens stay as
    // they are.
    void cancelSwitch();

    int getChangeMode() const { return changeMode; }
    int getTargetSceneId() const { return targetSceneId; }
    int getTransition() const { return transition; }

private:
    MainScene() = default;
    void timer(float dt);
    void redirectTimer(float dt);

    int changeMode = 0;
    int targetSceneId = 0;
    int transition = 0;
    bool switching = false;
    bool queued = false;
    int queuedMode = 0;
    int queuedTransition = 0;
    int queuedSceneId = 0;
};
