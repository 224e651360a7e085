#include "app/GameApp.h"

#include <string>

#include "app/DeviceInfo.h"
#include "app/GameInfo.h"
#include "app/JNIEvent.h"
#include "app/KPEventObj.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "app/SystemInfo.h"
#if __has_include("app/ThreadLogic.h")
#include "app/ThreadLogic.h"
#define QG_HAVE_THREAD_LOGIC 1
#endif
#include "engine/base/Log.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scheduler/Scheduler.h"

namespace {
const double kFrameInterval = 1.0 / 60.0;
}

std::string GameApp::startUpEventValue() {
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
    SystemInfo::shareSystemInfo();
#ifdef QG_HAVE_THREAD_LOGIC
    ThreadLogic::shareThreadLogic();
#endif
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

void GameApp::gameUpdate(float dt) {
    (void)dt;
    GameInfo* info = GameInfo::shareGameInfo();
    if (info->playMode == PLAY_MODE_GUEST) {
        return;
    }
    if (info->loginState != LOGIN_STATE_SENT && info->loginState != LOGIN_STATE_IN_GAME)
        return;
}

void GameApp::applicationDidEnterBackground() {
    engine::log("applicationDidEnterBackground enter");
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
