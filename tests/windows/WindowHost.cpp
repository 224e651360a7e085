// hub_windows: a screen (the UI gallery's description file, drawn by a real screen with its message
// and popup host layers) over which one of the hub's windows opens shortly after start:
//   hub_windows --show rolestatus|settings|settings_guest|... [host switches]
// Screenshot tests run it headless and compare what it drew.
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "HostRunner.h"
#include "WindowScenes.h"
#include "app/DeviceInfo.h"
#include "app/GameScene.h"
#include "app/JNIEvent.h"
#include "app/MainScene.h"
#include "app/NativeEntry.h"
#include "app/SceneManager.h"
#include "app/SystemInfo.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"

namespace {

std::string shown;

class BackdropScreen : public GameScene {
public:
    static GameScene* create(int sceneId) {
        auto* screen = new BackdropScreen();
        if (!screen->initScene(sceneId)) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

    bool initScene(int id) override {
        if (!GameScene::initScene(id))
            return false;
        ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, "gallery/gallery.plist", true);
        addChild(UIParser::shareUIParser()->parseUIWithFile("gallery/gallery.json", 6));
        scheduleOnce(ENGINE_SCHEDULE(BackdropScreen::open), 0.3f);
        return true;
    }

    void open(float) {
        if (!windowscenes::open(shown, this))
            engine::log("hub_windows: nothing to show for \"%s\"", shown.c_str());
    }
};

void initWindows(int width, int height) {
    engine::GLThreadQueue::shared()->markGLThread();
    JNIEvent::installIncomingHandler();
    engine::GLView* view = engine::GLView::getInstance();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    DeviceInfo::shareDeviceInfo()->initDevice();
    for (const std::string& path : SystemInfo::searchPathsForRoot("hd"))
        engine::FileUtils::getInstance()->addSearchPath(path);
    director->runWithScene(MainScene::scene());
    SceneManager* manager = SceneManager::shareSceneManager();
    manager->setSceneFactory([](int id) { return BackdropScreen::create(id); });
    windowscenes::prepare(shown);
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_MAIN_TOWER);
}

}  // namespace

int main(int argc, char** argv) {
    // --show KIND is ours; the rest goes to the host.
    std::vector<const char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
            shown = argv[++i];
            continue;
        }
        rest.push_back(argv[i]);
    }
    host::HostOptions options;
    int exitCode = 0;
    if (!host::readCommandLine(static_cast<int>(rest.size()), rest.data(), "hub_windows", options, exitCode))
        return exitCode;
    host::GameEntry entry;
    entry.init = initWindows;
    entry.fireEvent = gameNativeFireEvent;
    entry.onPause = gameNativeOnPause;
    entry.onResume = gameNativeOnResume;
    const int status = host::runHost(options, entry, host::labelTextWidth);
    SceneManager::shareSceneManager()->reset();
    engine::Director::getInstance()->reset();
    return status;
}
