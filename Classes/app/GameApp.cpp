/*
 * Starts the game, steps its network work and pauses it with the application. Launch sets up the
 * view, the device and system objects and the first screens, then schedules gameUpdate and tells
 * the Java side the window size. From then on gameUpdate reads the play mode and login state from
 * GameInfo to decide how much of a step runs. The background and foreground hooks mirror each
 * other for the director and the audio player.
 */
#include "app/GameApp.h"

#include <string>

#include "app/DeviceInfo.h"
#include "app/GameInfo.h"
#include "app/JNIEvent.h"
#include "app/KPEventObj.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "app/SystemInfo.h"
#include "app/ThreadLogic.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scheduler/Scheduler.h"
#include "gameComponet/resourceManager/ReleaseResourceStack.h"
#include "net/GameSocket.h"
#include "service/ConnectManager.h"
#include "service/NetWorkFlowManager.h"

namespace {
// Seconds per frame, about 0.0167; the director's animation interval and the gameUpdate schedule
// share it so that both keep the same pace.
const double kFrameInterval = 1.0 / 60.0;
}

std::string GameApp::startUpEventValue() {
    // A 1280 by 720 window at scale 1.5 gives "1280,720,1".
    engine::Director* director = engine::Director::getInstance();
    engine::Size size = director->getWinSize();
    return std::to_string(static_cast<int>(size.width)) + "," +
           std::to_string(static_cast<int>(size.height)) + "," +
           std::to_string(static_cast<int>(director->getContentScaleFactor()));
}

bool GameApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::getInstance());
    DeviceInfo::shareDeviceInfo()->initDevice();
    // Called for their side effect: both members are built on first use, so these two calls make
    // the version tables load and the worker thread start during launch.
    SystemInfo::shareSystemInfo();
    ThreadLogic::shareThreadLogic();
    director->setAnimationInterval(kFrameInterval);
    director->runWithScene(MainScene::scene());
    SceneManager::shareSceneManager()->changeScene(SCENE_CHANGE_REPLACE, SCENE_DOWNLOAD);
    director->getScheduler()->schedule(ENGINE_SCHEDULE(GameApp::gameUpdate), this,
                                       static_cast<float>(kFrameInterval), false);

    auto* startUp = new KPEventObj();
    startUp->type = 1;
    startUp->value = startUpEventValue();
    JNIEvent::fireEventToAndroid("game_event", startUp);
    startUp->release();
    return true;
}

namespace {

void drainDeferredRelease() {
    ReleaseResourceStack::shareReleaseResourceStack()->check();
}

}  // namespace

void GameApp::gameUpdate(float dt) {
    GameInfo* info = GameInfo::shareGameInfo();
    if (info->playMode == PLAY_MODE_GUEST) {
        // No connection in guest play; textures are still released.
        drainDeferredRelease();
        return;
    }
    // Before and during the login screens no network step runs.
    if (info->loginState != LOGIN_STATE_SENT && info->loginState != LOGIN_STATE_IN_GAME)
        return;
    NetWorkFlowManager* flow = NetWorkFlowManager::shareNetWorkFlowManager();
    flow->update(dt);
    // While the flow shows, the connection check, the socket logic and the texture release all
    // wait for a later frame.
    if (flow->isShowing())
        return;
    ConnectManager::shareConnectManager()->check(dt);
    GameSocket::shareGameSocket()->logic();
    drainDeferredRelease();
}

void GameApp::applicationDidEnterBackground() {
    engine::log("applicationDidEnterBackground enter");
    // Sounds are paused, not stopped, so that the foreground hook can resume them.
    engine::Director::getInstance()->stopAnimation();
    engine::AudioPlayer::getInstance()->pauseBackgroundMusic();
    engine::AudioPlayer::getInstance()->pauseAllEffects();
    engine::log("applicationDidEnterBackground leave");
}

void GameApp::applicationWillEnterForeground() {
    engine::log("applicationWillEnterForeground enter");
    engine::Director::getInstance()->startAnimation();
    engine::AudioPlayer::getInstance()->resumeBackgroundMusic();
    engine::AudioPlayer::getInstance()->resumeAllEffects();
    engine::log("applicationWillEnterForeground leave");
}
