/*
 * Brings up a running main-tower screen for each test and takes it down again. SetUp resets the
 * game, runs the main scene, then lets the scene manager replace it through a factory that builds
 * GameScene objects. The helpers read the result: screen() goes through manager, so it needs SetUp
 * to have run, while the role helper works on the shared Service cache.
 */
#include "WindowFixture.h"

#include "FreshGame.h"
#include "app/GameScene.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "net/messages/RoleItemMessages.h"
#include "service/Service.h"

namespace windowtest {

void WindowFixture::SetUp() {
    UIFixture::SetUp();
    resetGame();
    // The fixture emptied the frame cache: sheets registered by an earlier test load again.
    ResourceManager::shareResourceManager()->removeTmpPlistScene(SCENE_MAIN_TOWER);
    engine::Director::getInstance()->runWithScene(MainScene::scene());
    frames(1);
    manager = SceneManager::shareSceneManager();
    manager->setSceneFactory([](int id) { return GameScene::create(id); });
    // The factory has to be set before this call, which asks for the screen by id.
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_MAIN_TOWER);
    engine::AutoreleasePool::getInstance()->clear();
    beneath = Beneath::create();
    screen()->addChild(beneath, -1);
}

void WindowFixture::TearDown() {
    while (manager->getSceneStackSize() > 0) manager->changeScene(SCENE_CHANGE_POP, 0);
    // The loop above empties only the stack; the scene still showing goes separately.
    manager->removeCurrentScene();
    manager->setSceneFactory(nullptr);
    resetGame();
    UIFixture::TearDown();
}

GameScene* WindowFixture::screen() const {
    return manager->getCurrentGameScene();
}

std::string WindowFixture::textOf(UILayer* ui, const std::string& name) {
    KPComponent* component = ui ? ui->getComponentByName(name) : nullptr;
    if (auto* label = dynamic_cast<KPLabel*>(component))
        return label->getTxt();
    return "";
}

RoleInfo* WindowFixture::parkOwnRole(const std::string& name) {
    auto* notify = new RoleInfoNotify();
    auto* role = new RoleInfo();
    role->roleId = "r1";
    role->roleName = name;
    role->roleType = 2;
    notify->roleInfo.reset(role);
    // Clears the key first, so the new role replaces an earlier one.
    Service::shareService()->removeResponseFromStack("ROLE_INFO");
    Service::shareService()->pushResponseToStack("ROLE_INFO", notify);
    return role;
}

}  // namespace windowtest
