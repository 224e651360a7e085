// ui_popups: the host around one screen (the UI gallery's description file drawn by a real screen
// with its message and popup host layers) on which a message or overlay opens shortly after start:
//   ui_popups --show toast|prompt|neterror|busy|award [host switches]
// Screenshot tests run it headless and compare what it drew.
#include <cstring>
#include <string>
#include <vector>

#include "ScreenHost.h"
#include "app/EventManager.h"
#include "app/GameScene.h"
#include "app/KPEventObj.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/layer/GetAchievementAndTitleLayer.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/QueueLayerManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"

namespace {

std::string shown;

// A screen with something on it to cover: the gallery of components.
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
        EventManager* bus = EventManager::shareEventManager();
        auto tip = [&](int type, const char* text) {
            KPEventObj* payload = KPEventObj::create();
            payload->type = type;
            payload->value = text;
            bus->fireEventWithObj("TIP_INFO_EVENT", payload);
        };
        if (shown == "toast") {
            tip(0, "恭喜你，十道题全部答对了！");
        } else if (shown == "prompt") {
            tip(1, "体力不足了，休息一下再来挑战吧！");
        } else if (shown == "neterror") {
            bus->fireEvent("network_error");
        } else if (shown == "busy") {
            addChild(LoadLayer::create(sceneId), 100);
        } else if (shown == "award") {
            QueueLayerManager::shareQueueLayerManager()->pushQueue(
                GetAchievementAndTitleLayer::create(sceneId, 0, "1"));
        } else {
            engine::log("ui_popups: nothing to show for \"%s\"", shown.c_str());
        }
    }
};

void initPopups(int width, int height) {
    screenhost::prepareView(width, height);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(MainScene::scene());
    SceneManager* manager = SceneManager::shareSceneManager();
    manager->setSceneFactory([](int id) { return BackdropScreen::create(id); });
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_BALANCE);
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
    return screenhost::run(static_cast<int>(rest.size()), rest.data(), "ui_popups", initPopups,
                           [] { SceneManager::shareSceneManager()->reset(); });
}
