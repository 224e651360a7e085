/*
 * Drives each frame and keeps the scene stack in step with the scene that is running. Push,
 * replace and pop change the stack at once but mostly only record the next scene; the main loop
 * performs the switch after timers and queued work, then draws. Scenes are reference counted, and
 * the stack, the pending slot and the running slot each hold their own reference. The scheduler
 * calls the action manager through a raw pointer, so that update must be dropped before the
 * manager is released.
 */
#include "engine/scene/Director.h"

#include <climits>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach their scheduler.
    static Director* director = new Director();
    return director;
}

Director::Director() {
    scheduler_ = new Scheduler();
    actionManager_ = new ActionManager();
    touchDispatcher_ = new TouchDispatcher();
    ActionManager* actions = actionManager_;
    // Actions step before any other update of the frame.
    scheduler_->scheduleUpdateFunction(actionManager_, INT_MIN, false,
                                       [actions](float dt) { actions->update(dt); });
}

// Scenes end first, while the scheduler and action manager their exit call-backs may use still
// exist. The second unscheduling removes the action update that reset has just registered again.
Director::~Director() {
    reset();
    scheduler_->unscheduleAll();
    actionManager_->release();
    touchDispatcher_->release();
    scheduler_->release();
    if (view_)
        view_->release();
}

void Director::setOpenGLView(GLView* view) {
    assignRetained(view_, view);
    touchDispatcher_->setGLView(view_);
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getWinSizeInPixels() const {
    return getWinSize() * contentScaleFactor_;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

void Director::setContentScaleFactor(float factor) {
    // Zero, negative and NaN factors fail this test and leave the old factor in place.
    if (factor > 0.f)
        contentScaleFactor_ = factor;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0)
        animationInterval_ = seconds;
}

// With no scene running, the switch is applied here, so the scene has entered before this returns.
// Otherwise the call becomes a replace and waits for the next frame.
void Director::runWithScene(Scene* scene) {
    if (!scene)
        return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    applyPendingScene();
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene)
        return;
    if (sceneStack_.empty()) {
        pushScene(scene);
        return;
    }
    // Retained before the old top is released, so replacing a scene with itself cannot destroy it.
    scene->retain();
    sceneStack_.back()->release();
    sceneStack_.back() = scene;
    // The replaced scene has left the stack, so it gets cleanup as well as exit when the switch
    // happens.
    sendCleanupToScene_ = true;
    assignRetained(nextScene_, scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene)
        return;
    scene->retain();
    sceneStack_.push_back(scene);
    // The covered scene stays on the stack and can enter again after a pop, so it exits without
    // cleanup.
    sendCleanupToScene_ = false;
    assignRetained(nextScene_, scene);
}

// Popping the last scene ends the running one immediately, with no wait for the next frame. With A
// below B, popping B only makes A pending, and B exits and is cleaned up at the switch.
void Director::popScene() {
    if (sceneStack_.empty())
        return;
    Scene* top = sceneStack_.back();
    sceneStack_.pop_back();
    if (sceneStack_.empty()) {
        // Nothing to go back to: the running scene ends.
        assignRetained(nextScene_, static_cast<Scene*>(nullptr));
        if (runningScene_) {
            runningScene_->onExitTransitionDidStart();
            runningScene_->onExit();
            runningScene_->cleanup();
            assignRetained(runningScene_, static_cast<Scene*>(nullptr));
        }
        // The stack's reference is given up last, so the scene outlives its own exit call-backs.
        top->release();
        return;
    }
    top->release();
    sendCleanupToScene_ = true;
    assignRetained(nextScene_, sceneStack_.back());
}

void Director::applyPendingScene() {
    if (nextScene_)
        setNextScene();
}

void Director::setNextScene() {
    Scene* next = nextScene_;
    next->retain();
    // The slot is emptied before any call-back runs, so a switch requested from onExit or onEnter
    // is kept as a new pending one. The local retain keeps the scene alive meanwhile.
    assignRetained(nextScene_, static_cast<Scene*>(nullptr));
    // Pushing and popping a scene within one frame leads here: the running scene is asked for
    // again and carries on without exit or enter.
    if (runningScene_ == next) {
        next->release();
        return;
    }
    if (Scene* old = runningScene_) {
        // Holds the old scene through its call-backs and until the running slot has let go of it.
        old->retain();
        old->onExitTransitionDidStart();
        old->onExit();
        if (sendCleanupToScene_)
            old->cleanup();
        assignRetained(runningScene_, static_cast<Scene*>(nullptr));
        old->release();
    }
    // Set before onEnter, so the entering scene already sees itself as the running scene.
    assignRetained(runningScene_, next);
    next->release();
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
}

void Director::startAnimation() {
    animating_ = true;
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::mainLoop(float dt) {
    GLThreadQueue* queue = GLThreadQueue::shared();
    queue->markGLThread();
    // While stopped, the queue is not drained, the pool is not cleared and the frame is not
    // counted; only the thread mark is refreshed.
    if (!animating_)
        return;
    if (dt < 0.f)
        dt = 0.f;
    deltaTime_ = dt;
    if (!paused_)
        scheduler_->update(dt);
    // Drained before the switch, so a scene requested by queued work is entered and drawn in this
    // same frame.
    queue->drain();
    applyPendingScene();
    if (renderer_ && view_) {
        const Size& frame = view_->getFrameSize();
        // Nodes draw in design points; the projection puts the design frame on the viewport.
        renderer_->setProjection(view_->getDesignResolutionSize(), view_->getViewPortRect());
        renderer_->beginFrame(static_cast<int>(frame.width), static_cast<int>(frame.height));
        if (runningScene_)
            runningScene_->visit(renderer_, AffineTransform::IDENTITY);
        renderer_->endFrame();
    } else if (runningScene_) {
        // Without a renderer the tree is still walked, so visit overrides behave the same.
        runningScene_->visit(nullptr, AffineTransform::IDENTITY);
    }
    // Cleared after drawing, so objects autoreleased during the frame stay alive until the visit
    // is over.
    AutoreleasePool::getInstance()->clear();
    ++totalFrames_;
}

// The view, renderer, content scale and animation interval survive a reset. The pending scene is
// dropped first, so it never enters.
void Director::reset() {
    assignRetained(nextScene_, static_cast<Scene*>(nullptr));
    if (Scene* old = runningScene_) {
        old->retain();
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        assignRetained(runningScene_, static_cast<Scene*>(nullptr));
        old->release();
    }
    for (Scene* scene : sceneStack_) scene->release();
    sceneStack_.clear();
    actionManager_->removeAllActions();
    // Everything but the action manager's own update goes.
    ActionManager* actions = actionManager_;
    // This also removes the action manager's update, so it must be registered again or actions
    // would stop advancing.
    scheduler_->unscheduleAll();
    scheduler_->scheduleUpdateFunction(actionManager_, INT_MIN, false,
                                       [actions](float dt) { actions->update(dt); });
    touchDispatcher_->removeAllDelegates();
    GLThreadQueue::shared()->clear();
    AutoreleasePool::getInstance()->clear();
    animating_ = true;
    paused_ = false;
    deltaTime_ = 0.f;
    totalFrames_ = 0;
}

}  // namespace engine
