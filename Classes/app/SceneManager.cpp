/*
 * Builds screens by id, puts them under the root layer and keeps pushed ones on a stack, while
 * received socket messages are held back during a switch. changeSceneWithAction checks a request,
 * sets the hold and hands over to the root layer; changeScene then swaps the screens and lifts the
 * hold. changeScene repeats the checks because it can also be called directly. currentGameScene
 * and each stack entry own one reference, and a screen moving between the two takes that reference
 * along.
 */
#include "app/SceneManager.h"

#include "app/GameContext.h"

#include "scenes/CreateRoleScene.h"
#include "scenes/DownLoadScene.h"
#include "scenes/LoginScene.h"
#include "scenes/MainTowerScene.h"
#include "scenes/RegistScene.h"
#include "scenes/ServerListScene.h"
#include "scenes/ModelSelectScene.h"

#include "app/GameScene.h"
#include "app/MainScene.h"
#include "engine/base/Log.h"
#include "net/GameSocket.h"
#include "scenes/AnswerScene.h"
#include "scenes/BalanceScene.h"
#include "scenes/CommentScene.h"
#include "scenes/OnLineFightingCGScene1.h"
#include "scenes/OnlineAnswerScene.h"
#include "scenes/OnlineBalanceScene.h"
#include "scenes/SchoolScene.h"
#include "scenes/TollgateScene.h"
#include "scenes/OnLineFightingScene.h"
#include "scenes/ZhiShiHuiGuScene.h"

namespace {

// Ids missing here are refused by hasScreen and createLayer even when a factory is set, so a new
// screen needs an entry here as well as in both of their switches.
const int kSceneIds[] = {1, 2, 20, 21, 23, 24, 26, 27, 28, 29, 30, 31, 32, 34, 35, 36, 38, 39};

}  // namespace

SceneManager* SceneManager::shareSceneManager() {
    return GameContext::current().sceneManager();
}

// Only gives back the references held; onGameExit is not run for these screens.
SceneManager::~SceneManager() {
    for (GameScene* scene : sceneStack) scene->release();
    if (currentGameScene)
        currentGameScene->release();
}

bool SceneManager::isKnownSceneId(int sceneId) {
    for (int id : kSceneIds)
        if (id == sceneId)
            return true;
    return false;
}

void SceneManager::changeSceneWithAction(int mode, int transition, int sceneId) {
    MainScene* root = MainScene::shareMainScene();
    // This test comes before the checks below, so a request made during a switch is queued without
    // being judged first.
    if (root->isSwitching()) {
        // Never interleave: the running switch owns the hold; this one starts after it.
        engine::log("changeSceneWithAction: switch to %d queued behind the one under way", sceneId);
        root->queueSwitch(mode, transition, sceneId);
        return;
    }
    // The range test relies on the modes being the unbroken run 1 to 4.
    if (mode < SCENE_CHANGE_REPLACE || mode > SCENE_CHANGE_POP) {
        engine::logWarning("changeSceneWithAction: unknown change mode %d", mode);
        return;
    }
    if (mode != SCENE_CHANGE_POP && !hasScreen(sceneId)) {
        // Refused before the curtain goes up: the player stays where they are.
        engine::logWarning("changeSceneWithAction: no screen has the scene id %d", sceneId);
        return;
    }
    // A pop takes its target from the stack, so sceneId is not checked for it.
    if (mode == SCENE_CHANGE_POP && sceneStack.empty()) {
        engine::logWarning("changeSceneWithAction: pop refused, no screen was pushed");
        return;
    }
    // Set before the transition starts, so that messages wait for the new screen. From here on
    // each path has to lift the hold again, either just below or at the end of changeScene.
    dispatchMessageWait();
    // With no current screen there is nothing to switch from, so the hold is undone at once. The
    // first screen therefore has to be put up through changeScene.
    if (!currentGameScene) {
        dispatchMessageNotify();
        return;
    }
    root->changeScene(mode, transition, sceneId);
}

void SceneManager::changeScene(int mode, int sceneId) {
    MainScene* root = MainScene::shareMainScene();
    // The cases leave with break, not return, so that refused switches also reach the
    // dispatchMessageNotify at the end; a return would leave messages held.
    switch (mode) {
        case SCENE_CHANGE_REPLACE:
        case SCENE_CHANGE_REPLACE2: {
            if (!isKnownSceneId(sceneId)) {
                engine::logWarning("changeScene: no screen has the scene id %d, screen kept", sceneId);
                break;
            }
            // An id without a screen keeps the player where they are instead of leaving them on
            // nothing.
            if (!hasScreen(sceneId)) {
                engine::logWarning("changeScene: scene id %d has no screen yet, screen kept", sceneId);
                break;
            }
            // The old screen has had its onGameExit and left the root layer before the new one is
            // built.
            removeCurrentScene();
            GameScene* scene = createLayer(sceneId);
            if (!scene)
                break;
            root->addChild(scene, 0);
            // createLayer gives an autoreleased screen, so the manager takes a reference of its
            // own. This comes before onGameEnter so that code run from there already finds the new
            // screen as the current one.
            engine::assignRetained(currentGameScene, scene);
            scene->onGameEnter();
            break;
        }
        case SCENE_CHANGE_PUSH: {
            if (!isKnownSceneId(sceneId)) {
                engine::logWarning("changeScene: no screen has the scene id %d, nothing pushed", sceneId);
                break;
            }
            // Built before the old screen is touched, unlike in a replace: if nothing comes back,
            // the old screen stays in place and the stack is unchanged.
            GameScene* scene = createLayer(sceneId);
            if (!scene)
                break;
            if (GameScene* old = currentGameScene) {
                // The stack takes over the reference of currentGameScene.
                sceneStack.push_back(old);
                currentGameScene = nullptr;
                // While this runs the old screen is already on the stack and there is no current
                // screen.
                old->onGameExit();
                // No clean-up here, in contrast to removeCurrentScene, because a later pop puts
                // this same screen back.
                old->removeFromParentAndCleanup(false);
            }
            root->addChild(scene, 0);
            engine::assignRetained(currentGameScene, scene);
            scene->onGameEnter();
            break;
        }
        case SCENE_CHANGE_POP: {
            if (sceneStack.empty()) {
                engine::logWarning("changeScene: pop refused, no screen was pushed");
                break;
            }
            removeCurrentScene();
            GameScene* back = sceneStack.back();
            // Drops only the pointer, not the reference, so the screen stays alive until
            // currentGameScene takes it over below.
            sceneStack.pop_back();
            root->addChild(back, 0);
            currentGameScene = back;  // the stack's reference moves over
            break;
        }
        default:
            engine::logWarning("changeScene: unknown change mode %d", mode);
            break;
    }
    dispatchMessageNotify();
}

bool SceneManager::hasScreen(int sceneId) const {
    if (!isKnownSceneId(sceneId))
        return false;
    // A factory answers for each known id, and createLayer asks it ahead of its own table in the
    // same way, so the two agree.
    if (sceneFactory)
        return true;
    // The ids createLayer builds a screen for; keep the two in step.
    switch (sceneId) {
        case SCENE_DOWNLOAD: case SCENE_MODEL_SELECT: case SCENE_LOGIN: case SCENE_REGIST:
        case SCENE_SERVER_LIST: case SCENE_CREATE_ROLE: case SCENE_MAIN_TOWER: case SCENE_ANSWER:
        case SCENE_BALANCE: case SCENE_SCHOOL: case SCENE_SMALL_TOLLGATE: case SCENE_COMMENT:
        case SCENE_TOLLGATE: case SCENE_ZHI_SHI_HUI_GU: case SCENE_ONLINE_ANSWER: case SCENE_ONLINE_BALANCE:
        case SCENE_ONLINE_FIGHTING_CG1:
        case SCENE_ONLINE_FIGHTING:
            return true;
        default:
            return false;
    }
}

GameScene* SceneManager::createLayer(int sceneId) {
    // Stored before any check, so a screen can read its id while its create runs. An id that is
    // then refused is left here too.
    lastCreatedSceneId = sceneId;
    if (!isKnownSceneId(sceneId))
        return nullptr;
    if (sceneFactory)
        return sceneFactory(sceneId);
    switch (sceneId) {
        case SCENE_DOWNLOAD:
            return DownLoadScene::create(sceneId);
        case SCENE_MODEL_SELECT:
            return ModelSelectScene::create(sceneId);
        case SCENE_LOGIN:
            return LoginScene::create(sceneId);
        case SCENE_REGIST:
            return RegistScene::create(sceneId);
        case SCENE_SERVER_LIST:
            return ServerListScene::create(sceneId);
        case SCENE_CREATE_ROLE:
            return CreateRoleScene::create(sceneId);
        case SCENE_MAIN_TOWER:
            return MainTowerScene::create(sceneId);
        case SCENE_ANSWER:
            return AnswerScene::create(sceneId);
        case SCENE_BALANCE:
            return BalanceScene::create(sceneId);
        case SCENE_SCHOOL:
            return SchoolScene::create(sceneId);
        case SCENE_SMALL_TOLLGATE:
            return SmallTollgateScene::create(sceneId);
        case SCENE_COMMENT:
            return CommentScene::create(sceneId);
        case SCENE_TOLLGATE:
            return TollgateScene::create(sceneId);
        case SCENE_ZHI_SHI_HUI_GU:
            return ZhiShiHuiGuScene::create(sceneId);
        case SCENE_ONLINE_ANSWER:
            return OnlineAnswerScene::create(sceneId);
        case SCENE_ONLINE_BALANCE:
            return OnlineBalanceScene::create(sceneId);
        case SCENE_ONLINE_FIGHTING_CG1:
            return OnLineFightingCGScene1::create(sceneId);
        case SCENE_ONLINE_FIGHTING:
            return OnLineFightingScene::create(sceneId);
        default:
            // No bare stand-in: the player would be left on a black screen with no way back.
            engine::logWarning("createLayer: scene id %d has no screen yet, the player stays where they are",
                               sceneId);
            return nullptr;
    }
}

void SceneManager::removeCurrentScene() {
    GameScene* scene = currentGameScene;
    if (!scene)
        return;
    // Cleared first, so that a call back into this method from onGameExit stops at the null test
    // instead of running the exit twice.
    currentGameScene = nullptr;
    scene->onGameExit();
    scene->removeFromParentAndCleanup(true);
    // Gone at the end of the frame: the switch may have been asked for from inside one of the
    // screen's own handlers, which still runs on it.
    scene->autorelease();
}

void SceneManager::reset() {
    // A root layer not made yet has no switch to cancel.
    if (GameContext::current().has_mainScene())
        MainScene::shareMainScene()->cancelSwitch();
    removeCurrentScene();
    std::vector<GameScene*> stack;
    // The swap empties the member before any reference is given up, so the stack never lists a
    // screen already let go.
    stack.swap(sceneStack);
    for (GameScene* scene : stack) scene->autorelease();
    sceneFactory = nullptr;
    lastCreatedSceneId = 0;
    // Lifts the hold that a cancelled switch may have set.
    dispatchMessageNotify();
}

// No SceneId has the value -1, so it cannot be mistaken for a pushed screen.
int SceneManager::topStackedSceneId() const {
    return sceneStack.empty() ? -1 : sceneStack.back()->getSceneID();
}

bool SceneManager::isSceneIdStacked(int sceneId) const {
    for (GameScene* scene : sceneStack)
        if (scene->getSceneID() == sceneId)
            return true;
    return false;
}

void SceneManager::dispatchMessageWait() {
    setDispatchHold(true);
}

void SceneManager::dispatchMessageNotify() {
    setDispatchHold(false);
}

// The hold lives in the socket layer, and isDispatchHeld reads it back from there, so no copy here
// can fall out of step. It is a flag and not a count: one notify ends it however many waits came
// before.
void SceneManager::setDispatchHold(bool held) {
    GameSocket::shareGameSocket()->holdDispatch(held);
}

bool SceneManager::isDispatchHeld() const {
    return GameSocket::shareGameSocket()->isDispatchHeld();
}
