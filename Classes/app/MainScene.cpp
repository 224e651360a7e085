#include "app/MainScene.h"

#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace {
const float kSwitchStepDelay = 0.02f;
}

MainScene* MainScene::shareMainScene() {
    static MainScene* instance = nullptr;
    if (!instance) {
        instance = new MainScene();
        if (!instance->init())
            engine::logError("MainScene: initialisation failed");
    }
    return instance;
}

engine::Scene* MainScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    MainScene* root = shareMainScene();
    root->removeFromParentAndCleanup(false);
    scene->addChild(root);
    return scene;
}

bool MainScene::init() {
    if (!engine::Layer::init())
        return false;
    GameInfo::shareGameInfo()->mainScene = this;
    changeMode = 0;
    targetSceneId = 0;
    transition = 0;
    switching = false;
    queued = false;
    return true;
}

bool MainScene::changeScene(int mode, int newTransition, int sceneId) {
    if (switching) {
        engine::log("MainScene::changeScene: switch to %d ignored, another switch is under way", sceneId);
        return false;
    }
    changeMode = mode;
    targetSceneId = sceneId;
    transition = newTransition;
    switching = true;
    // A replacement takes the old screen away at once; a push keeps it and a pop removes it
    // when it happens.
    if (mode != SCENE_CHANGE_PUSH && mode != SCENE_CHANGE_POP)
        SceneManager::shareSceneManager()->removeCurrentScene();
    scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&MainScene::timer), kSwitchStepDelay);
    return true;
}

void MainScene::timer(float) {
    scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&MainScene::redirectTimer), kSwitchStepDelay);
}

void MainScene::redirectTimer(float) {
    SceneManager::shareSceneManager()->changeScene(changeMode, targetSceneId);
    switching = false;
    if (queued) {
        queued = false;
        SceneManager::shareSceneManager()->changeSceneWithAction(queuedMode, queuedTransition, queuedSceneId);
    }
}

void MainScene::cancelSwitch() {
    unschedule(static_cast<engine::SEL_SCHEDULE>(&MainScene::timer));
    unschedule(static_cast<engine::SEL_SCHEDULE>(&MainScene::redirectTimer));
    changeMode = 0;
    targetSceneId = 0;
    transition = 0;
    switching = false;
    queued = false;
}

void MainScene::queueSwitch(int mode, int newTransition, int sceneId) {
    queued = true;
    queuedMode = mode;
    queuedTransition = newTransition;
    queuedSceneId = sceneId;
}
