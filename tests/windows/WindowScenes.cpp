#include "WindowScenes.h"

#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "gameComponet/ui/layer/roleStatus.h"
#include "net/messages/RoleItemMessages.h"
#include "service/Service.h"

namespace windowscenes {

namespace {

void parkRole() {
    auto* notify = new RoleInfoNotify();
    auto* role = new RoleInfo();
    role->roleId = "10086";
    role->roleName = "小明同学";
    role->roleType = 1;
    role->answerCount = 37;
    role->answerRightCount = 20;
    role->answerScore = 1280;
    role->fightScore = 460;
    role->achievementScore = 75;
    role->classInfo = "1,10,7;2,8,3;3,5,5;4,14,10";
    notify->roleInfo.reset(role);
    Service::shareService()->removeResponseFromStack("ROLE_INFO");
    Service::shareService()->pushResponseToStack("ROLE_INFO", notify);
}

}  // namespace

void prepare(const std::string& kind) {
    GameInfo::shareGameInfo()->playMode = kind == "settings_guest" ? 1 : 2;
}

bool open(const std::string& kind, GameScene* screen) {
    // Now, after start-up has seeded the guest role.
    parkRole();
    if (kind == "rolestatus") {
        screen->addChild(roleStatus::create(screen->getSceneID()), 1001);
        return true;
    }
    return false;
}

}  // namespace windowscenes
