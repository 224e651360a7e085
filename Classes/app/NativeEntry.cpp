#include "app/NativeEntry.h"

#include "app/GameApp.h"
#include "app/JNIEvent.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// Made by the first start; lives for the whole run (tests end it with gameNativeEnd).
GameApp* g_app = nullptr;

// After the GL context was lost every GL object is gone: the engine rebuilds what it owns.
void restoreGlState() {
    engine::ShaderCache::getInstance()->reloadDefaultShaders();
    engine::TextureCache::getInstance()->reloadAllTextures();
}

}  // namespace

void gameNativeInit(int width, int height) {
    engine::GLThreadQueue::shared()->markGLThread();
    JNIEvent::installIncomingHandler();
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        engine::GLView::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        if (!g_app)
            g_app = new GameApp();
        g_app->run();
        return;
    }
    restoreGlState();
    engine::NotificationCenter::shared()->postNotification("event_come_to_foreground", nullptr);
}

void gameNativeFireEvent(const std::string& name, const std::string& value, int type, int type2) {
    engine::log("Java_com_qrtv_game_event_EventManager_fireEventToQrtvGameLib enter");
    JNIEvent::fireEventFromAndroid(name, value, type, type2);
    engine::log("Java_com_qrtv_game_event_EventManager_fireEventToQrtvGameLib leave");
}

void gameNativeOnPause() {
    // A finger down when the app leaves never sends its end: cancel it, so a pressed button lets go.
    if (engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher())
        touches->cancelAllTouches();
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationDidEnterBackground();
}

void gameNativeOnResume() {
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationWillEnterForeground();
}

void gameNativeEnd() {
    if (!g_app)
        return;
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(g_app);
    GameApp* app = g_app;
    g_app = nullptr;
    app->release();
}
