#include "WindowScenes.h"

#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "gameComponet/ui/layer/SetUI.h"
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

// A fixed afternoon, so the settings clock draws the same picture every run.
int64_t fixedNow() {
    return 1767225600 + 15 * 3600 + 42 * 60 + 7;
}

}  // namespace

void prepare(const std::string& kind) {
    GameInfo* info = GameInfo::shareGameInfo();
    info->playMode = kind == "settings_guest" ? PLAY_MODE_GUEST : PLAY_MODE_FULL;
    SetUI::setNowSource(fixedNow);
}

bool open(const std::string& kind, GameScene* screen) {
    // Now, after start-up has seeded the guest role.
    parkRole();
    if (kind == "settings" || kind == "settings_guest") {
        // The guest's picture shows the sound switch in its off look.
        GameInfo::shareGameInfo()->soundOn = kind == "settings_guest" ? 0 : 1;
        screen->addChild(SetUI::create(screen->getSceneID()), 1);
        return true;
    }
    if (kind == "rolestatus") {
        screen->addChild(roleStatus::create(screen->getSceneID()), 1001);
        return true;
    }
    return false;
}

}  // namespace windowscenes
