#include "GameRoad.h"

#include "app/GameScene.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "scenes/ModelSelectScene.h"
#include "service/Service.h"

namespace {

LoginRoad::Options gameRoad(const char* prefix, const char* device, int frameLimit) {
    LoginRoad::Options road;
    road.prefix = prefix;
    road.device = device;
    road.regist = true;
    road.tellRegistAndConnect = false;
    road.stopIfRegistRefused = false;
    road.role = envText("QG_LOGIN_ROLE");
    road.frameLimit = frameLimit;
    return road;
}

}  // namespace

GameRoad::GameRoad(const char* prefix, const char* device, int frameLimit)
    : LoginRoad(gameRoad(prefix, device, frameLimit)) {}

void GameRoad::start() {
    ModelSelectScene::loadData();
    LoginRoad::start();
}

GameScene* GameRoad::shown() {
    GameScene* scene = SceneManager::shareSceneManager()->getCurrentGameScene();
    if (!scene || MainScene::shareMainScene()->isSwitching() || SceneManager::shareSceneManager()->isDispatchHeld())
        return nullptr;
    return scene;
}

std::string GameRoad::labelText(UILayer* layout, const std::string& name) {
    auto* label = uifind::optional<KPLabel>(layout, name);
    return label ? label->getTxt() : std::string("?");
}

// The game's own road starts on the download screen and goes on to the start menu; the account's
// pushes must not arrive while that switch is under way.
bool GameRoad::readyToStart() {
    GameScene* scene = shown();
    return scene && scene->getSceneID() == SCENE_MODEL_SELECT;
}

// What the hub does when it opens: the server then pushes the role, the bag and the tollgates.
void GameRoad::loggedIn() {
    goOnward();
    Service::shareService()->sendChangeSceneRequest(SCENE_MAIN_TOWER);
}
