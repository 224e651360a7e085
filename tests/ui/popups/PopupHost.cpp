// ui_popups: the host around one screen (the UI gallery's description file drawn by a real screen
// with its message and popup host layers) on which a message or overlay opens shortly after start:
//   ui_popups --show toast|prompt|neterror|busy|award [host switches]
// Screenshot tests run it headless and compare what it drew.
#include <string>

#include "ScreenHost.h"
#include "app/EventManager.h"
#include "app/GameScene.h"
#include "app/KPEventObj.h"
#include "app/SceneManager.h"
#include "gameComponet/ui/layer/GetAchievementAndTitleLayer.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/QueueLayerManager.h"

namespace {

bool openPopup(const std::string& kind, GameScene* screen) {
    EventManager* bus = EventManager::shareEventManager();
    auto tip = [&](int type, const char* text) {
        KPEventObj* payload = KPEventObj::create();
        payload->type = type;
        payload->value = text;
        bus->fireEventWithObj("TIP_INFO_EVENT", payload);
    };
    if (kind == "toast") {
        tip(0, "恭喜你，十道题全部答对了！");
    } else if (kind == "prompt") {
        tip(1, "体力不足了，休息一下再来挑战吧！");
    } else if (kind == "neterror") {
        bus->fireEvent("network_error");
    } else if (kind == "busy") {
        screen->addChild(LoadLayer::create(screen->getSceneID()), 100);
    } else if (kind == "award") {
        QueueLayerManager::shareQueueLayerManager()->pushQueue(
            GetAchievementAndTitleLayer::create(screen->getSceneID(), 0, "1"));
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return screenhost::runOverBackdrop(argc, argv, {"ui_popups", SCENE_BALANCE, nullptr, openPopup});
}
