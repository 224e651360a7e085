#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// Runs the frames: owns the scheduler, the action manager and the touch dispatcher, holds the GL view
// and the scene stack. Used on the GL thread.
class Director {
public:
    static Director* getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }

    // Design frame size in points (the frame size until a design resolution is set; zero without a view).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // Seconds between frames the host should keep (1/60 by default).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // The first scene starts at once. Later switches (replace, push, pop) happen at the next frame, after
    // the timers and before drawing, so a scene may ask for them from inside its own call-backs.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return runningScene_; }
    std::size_t getSceneCount() const { return sceneStack_.size(); }
    // Switches to the scene asked for now rather than at the next frame.
    void applyPendingScene();

    // While stopped, mainLoop does nothing (the app is in the background).
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }
    // Pausing stops timers and actions but keeps drawing.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // One frame, called by the host with the seconds since the previous one: marks the calling thread as
    // the GL thread, runs the scheduler (timers, updates, actions), drains the GL-thread queue, switches
    // scene if one is pending, draws the running scene when there is a renderer, and clears the
    // autorelease pool.
    void mainLoop(float dt);
    float getDeltaTime() const { return deltaTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_; }
    // Not owned; may be null (then nothing is drawn and everything else runs).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // Ends every scene, drops pending switches, timers, actions and touch delegates, and clears the pool:
    // a fresh director for the next run (tests, shutdown).
    void reset();

private:
    Director();
    ~Director();
    void setNextScene();

    GLView* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    TouchDispatcher* touchDispatcher_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool sendCleanupToScene_ = false;
    std::vector<Scene*> sceneStack_;
    float contentScaleFactor_ = 1.f;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool paused_ = false;
    float deltaTime_ = 0.f;
    unsigned long totalFrames_ = 0;
};

}  // namespace engine
