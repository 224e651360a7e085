#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}
class ColorLayer;
class ProgressLayer2;

// The persistent root layer: the only child of the one engine scene and the parent of every
// screen. It runs the switches that screens request, behind the loading curtain (release of the
// old screen's pictures, then the new screen's preload one image at a time with a bar) or a white
// fade, and every frame it starts the asynchronous loads of the registry's two queues. GL thread
// only.
class MainScene : public engine::Layer {
public:
    static constexpr int kWhiteLayerZOrder = 1;
    static constexpr int kCurtainZOrder = 100;
    // transitionState
    static constexpr int kIdle = 0;
    static constexpr int kFadingUp = 1;
    static constexpr int kFadingDown = 2;
    static constexpr int kLoading = 3;

    static MainScene* shareMainScene();
    // A new engine scene holding the root layer as its only child (used once, at start-up).
    static engine::Scene* scene();
    // The sheets a switch to that scene preloads besides the scene's own (none for most scenes).
    static std::vector<std::string> pushedPreloadSheets(int sceneId);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Starts a switch: 4 the curtain, 2 the white fade (any other code runs the curtain, which
    // does the whole job). Returns false (and changes nothing) while another switch runs: the
    // switch is under way until the curtain has opened or the white layer is gone.
    bool changeScene(int mode, int transition, int sceneId);
    bool isSwitching() const { return switching; }
    // Remembers a switch asked for while one runs (a later ask replaces an earlier one); it is
    // started when the running switch has ended, never on top of it.
    void queueSwitch(int mode, int transition, int sceneId);
    bool hasQueuedSwitch() const { return queued; }
    // Drops the switch under way and the queued one with their timers, curtain and white layer;
    // the screens stay as they are.
    void cancelSwitch();

    int getChangeMode() const { return changeMode; }
    int getTargetSceneId() const { return targetSceneId; }
    int getTransition() const { return transition; }
    int getTransitionState() const { return transitionState; }
    ColorLayer* getWhiteLayer() const { return whiteLayer; }
    ProgressLayer2* getCurtain() const { return curtain; }
    int getLoadedCount() const { return loadedCount; }
    int getTotalCount() const { return totalCount; }
    bool isLoadNext() const { return loadNext; }
    const std::vector<std::string>& getPreloadImages() const { return preloadImages; }
    const std::vector<std::string>& getPreloadSheets() const { return preloadSheets; }

    // Raised by whoever queues an image in load queue 2; cleared here once that queue is empty.
    void setSecondQueueActive(bool active) { secondQueueActive = active; }
    bool isSecondQueueActive() const { return secondQueueActive; }

    // The steps of a switch, each run by the one before it.
    void onProgressFinished(engine::Ref* sender);
    void resetReleaseAndLoadSourece();
    void timer(float dt);
    void load();
    void asynImageCallBack(engine::Ref* texture);
    void redirectTimer(float dt);
    void onProgressActionFinished(engine::Ref* sender);
    void fadeOutFadeIn(float dt);
    void fadeIn();
    void setStarLoadNext() { loadNext = true; }
    void setStopLoadNext() { loadNext = false; }

    // The texture key of a sheet's picture: the name with its extension replaced.
    static std::string sheetTextureKey(const std::string& sheet, const char* extension);

private:
    friend class GameContext;
    MainScene() = default;
    void startCurtain();
    void startFade();
    // Copies what the leaving screen registered into the release lists and lets the registry
    // forget it, unless a screen that stays (the one popped back to, or one pushed below) has the
    // same id and so shares the registrations.
    void collectRelease(int leavingId, int stayingId);
    void releaseCollected();
    void preloadFinished();
    void switchEnded();
    void serveLoadQueues();

    int changeMode = 0;
    int targetSceneId = 0;
    int transition = 0;
    int transitionState = kIdle;
    ColorLayer* whiteLayer = nullptr;   // a child while set
    ProgressLayer2* curtain = nullptr;  // a child while set
    bool changeOnLoad = false;
    int loadedCount = 0;
    int totalCount = 0;
    bool loadNext = false;
    std::vector<std::string> preloadImages;
    std::vector<std::string> preloadSheets;
    std::vector<std::string> releaseImages;
    std::vector<std::string> releaseSheets;
    std::vector<std::string> releaseTmpSheets;
    bool secondQueueActive = false;

    bool switching = false;
    bool queued = false;
    int queuedMode = 0;
    int queuedTransition = 0;
    int queuedSceneId = 0;
};
