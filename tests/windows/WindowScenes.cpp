#include "WindowScenes.h"

#include "app/GameInfo.h"
#include "data/DateTemplate.h"
#include "data/TeachGroupTemplate.h"
#include "data/TeachTemplate.h"
#include "app/GameScene.h"
#include "gameComponet/ui/layer/SetUI.h"
#include "gameComponet/ui/layer/roleStatus.h"
#include "net/messages/RoleItemMessages.h"
#include "service/Service.h"
#include "teach/TeachManager.h"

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

// A one-step tutorial of its own, started at once.
void startTutorial(TeachTemplate* step) {
    DateTemplate* tables = DateTemplate::shareDateTemplate();
    tables->pushIExcelBean("TeachTemplate", step);
    auto* group = new TeachGroupTemplate();
    group->id = "shot-" + step->id;
    group->stepIds = {step->id};
    tables->pushIExcelBean("TeachGroupTemplate", group);
    TeachManager::shareTeachManager()->appendTeach(group->id);
}

TeachTemplate* stepOf(const std::string& id, int overlayKind) {
    auto* step = new TeachTemplate();
    step->id = id;
    step->overlayKind = overlayKind;
    step->maskRadius = 1.0;
    return step;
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
    if (kind == "teach_speak") {
        TeachTemplate* step = stepOf("shot-speak", 1);
        step->speech = "欢迎来到知识王国，[name]！我是你的老师，跟我一起去闯关吧。";
        step->speaker = 0;          // the left layout
        step->showTeacherName = 1;  // the teacher speaks
        startTutorial(step);
        return true;
    }
    if (kind == "teach_arrow") {
        TeachTemplate* step = stepOf("shot-arrow", 0);
        step->targetKind = 1;
        step->targetName = "gallery";
        step->componentName = "startButton";
        step->pointerKind = 0;
        step->pointerSide = 3;  // right of the button, pointing left
        step->maskRadius = 1.2;
        startTutorial(step);
        return true;
    }
    if (kind == "teach_arrowspeak") {
        TeachTemplate* step = stepOf("shot-arrowspeak", 2);
        step->targetKind = 1;
        step->targetName = "gallery";
        step->componentName = "holdButton";
        step->pointerKind = 4;  // the finger
        step->pointerSide = 3;  // right of the button
        step->speech = "[name]，按一下这个蓝色的按钮试试看！";
        step->speaker = 1;  // the right layout, the player's own figure
        step->showTeacherName = 0;
        step->eventName = "teach_next_event";
        startTutorial(step);
        return true;
    }
    if (kind == "rolestatus") {
        screen->addChild(roleStatus::create(screen->getSceneID()), 1001);
        return true;
    }
    return false;
}

}  // namespace windowscenes
