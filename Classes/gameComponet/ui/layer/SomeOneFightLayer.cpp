/*
 * Shows a challenge from another player and sends the server one reply to it, however the prompt
 * ends. initLayer stores the challenger's data, fills the layout, confirms receipt and starts the
 * countdown. The buttons, the timer and the close event all go through answer, which sends the
 * reply and removes the prompt, while onExit covers a removal that came from outside. The answered
 * flag joins these paths: the first to set it sends, and later ones send nothing. The static
 * functions serve the case where no prompt is opened at all.
 */
#include "gameComponet/ui/layer/SomeOneFightLayer.h"

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameScene.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {
constexpr float kTick = 0.02f;
constexpr int kAccept = 0;
constexpr int kRefuse = -1;
}  // namespace

const ScreenDeclaration* SomeOneFightLayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "onlineAnswer/fightPrompt.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.shade = 128;
        d.handlers = {released("acceptButton", &SomeOneFightLayer::onAcceptClicked),
                      released("refuseButton", &SomeOneFightLayer::onRefuseClicked)};
        return d;
    }();
    return &declared;
}

SomeOneFightLayer* SomeOneFightLayer::create(int sceneId, const std::string& roleId, const std::string& name,
                                             int roleType, int value) {
    auto* prompt = new SomeOneFightLayer();
    // A failed init is deleted here because nothing else owns the object yet. On success it is
    // autoreleased, so the caller has to add it to a parent or retain it.
    if (!prompt->initLayer(sceneId, roleId, name, roleType, value)) {
        delete prompt;
        return nullptr;
    }
    prompt->autorelease();
    return prompt;
}

bool SomeOneFightLayer::initLayer(int id, const std::string& challengerId, const std::string& name, int type,
                                  int fourth) {
    if (!GameUILayer::init())
        return false;
    sceneId = id;
    roleId = challengerId;
    challengerName = name;
    roleType = type;
    value = fourth;
    remaining = kAnswerSeconds;
    // The head pictures are files of their own in this pack; only the prompt's sheet is loaded.
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, "onlineAnswer/onLineAnswer.plist", true);
    // The find calls below look up widgets of this layout, so it has to be built before them.
    buildDeclared(sceneId);

    if (auto* headBG = find<KPImageView>("headBG")) {
        const std::string frame = PublicMethod::getRoleFriendHeadSMALLByType(roleType);
        KPImageView* head = frame.empty() ? nullptr : KPImageView::createImageName(frame, sceneId, true);
        if (head && headBG->getParent()) {
            // The head shares headBG's parent, so the copied position means the same point, and
            // one z step more draws it over the background.
            head->setPosition(headBG->getPosition());
            headBG->getParent()->addChild(head, headBG->getZOrder() + 1);
        }
    }
    if (auto* text = find<KPLabel>("Label_2"))
        text->setText(kPromptText);
    if (auto* label = find<KPLabel>("nameLabel"))
        label->setText(challengerName);

    // The receipt carries the player's own role id; the challenger's id goes out only with the
    // answer.
    Service::shareService()->sendMultiFightConfirmRequest(RoleInfoManager::getRoleId());
    schedule(ENGINE_SCHEDULE(SomeOneFightLayer::onTimer), kTick);
    GameEvents::listen<&SomeOneFightLayer::onCloseEvent>(this);
    return true;
}

SomeOneFightLayer::~SomeOneFightLayer() {
    // Ends the listening begun in initLayer, so no close event is delivered to a destroyed prompt.
    EventManager::shareEventManager()->unregisterEvent(this);
}

bool SomeOneFightLayer::opensOverScene(int id) {
    if (id == SCENE_ONLINE_FIGHTING || id == SCENE_ONLINE_BALANCE || id == SCENE_ONLINE_FIGHTING_CG1)
        return false;
    // The player's own duel is opening under the versus overlay: a second one accepted now would
    // start over it.
    GameScene* shown = SceneManager::shareSceneManager()->getCurrentGameScene();
    // With no current scene there is no overlay to collide with, so the prompt may open.
    return shown == nullptr || shown->getChallengeOverlay() == nullptr;
}

void SomeOneFightLayer::refuseUnshown(const std::string& challengerId) {
    engine::log("挑战被拒绝: 对战中");
    Service::shareService()->sendMultiFightAcceptOrRefuse(challengerId, kRefuse);
}

void SomeOneFightLayer::answer(int reply) {
    if (answered)
        return;
    // Set before the removal below: taking the prompt out of a running scene calls onExit, which
    // would otherwise send a refusal after the real answer.
    answered = true;
    unschedule(ENGINE_SCHEDULE(SomeOneFightLayer::onTimer));
    Service::shareService()->sendMultiFightAcceptOrRefuse(roleId, reply);
    const engine::RefPtr<SomeOneFightLayer> keep(this);  // the parent may hold the last reference
    removeFromParentAndCleanup(true);
}

void SomeOneFightLayer::onTimer(float dt) {
    if (answered)
        return;
    // Subtracts the time that really passed instead of counting ticks, so slow frames don't
    // stretch the 10 seconds.
    remaining -= dt;
    if (remaining <= 0.f)
        answer(kRefuse);
}

void SomeOneFightLayer::onAcceptClicked(engine::Ref*) { answer(kAccept); }

void SomeOneFightLayer::onRefuseClicked(engine::Ref*) { answer(kRefuse); }

void SomeOneFightLayer::onCloseEvent(const GameEvents::SomeOneFightClose&) {
    // A newer challenge takes the place of this one; the older challenger still hears a refusal
    // instead of waiting on a prompt nobody sees.
    answer(kRefuse);
}

void SomeOneFightLayer::onExit() {
    // The screen beneath went (a scene switch): refused rather than left unanswered.
    if (!answered) {
        // With the flag set, a click, tick or close event that still arrives returns early in
        // answer and sends no second reply.
        answered = true;
        Service::shareService()->sendMultiFightAcceptOrRefuse(roleId, kRefuse);
    }
    GameUILayer::onExit();
}
