#include "app/GameScene.h"

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/SceneManager.h"
#include "app/ScenePushes.h"
#include "app/SoundManager.h"
#include "engine/base/Log.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/layer/CommSceneLayer.h"
#include "gameComponet/ui/layer/QueueLayerManager.h"
#include "teach/TeachManager.h"
#include "gameComponet/ui/layer/TipLayer.h"
#include "net/Head.h"
#include "net/IMsgBody.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "scenes/OnLineFightingCGScene2.h"
#include "scenes/ScreenParts.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace {

const float kLogicTickInterval = 0.02f;
const char* const kClickSound = "sou_00001.wav";

}  // namespace

GameScene::GameScene() : parts(new ScreenParts()) {}

GameScene* GameScene::create(int sceneId) {
    return created(new GameScene(), sceneId);
}

bool GameScene::initScene(int id) {
    sceneId = id;
    return init();
}

bool GameScene::init() {
    if (!engine::Layer::init())
        return false;
    challengeOverlay = nullptr;

    // Host layers for the messages to the player (toasts, modal prompt, network-error box)
    // and for the common popups, at their z orders inside the screen.
    tipLayer = TipLayer::create(sceneId);
    addChild(tipLayer, kTipLayerZOrder);
    popupHostLayer = CommSceneLayer::create(sceneId);
    addChild(popupHostLayer, kPopupHostZOrder, kPopupHostTag);

    Service* service = Service::shareService();
    for (int number : ScenePushes::table().numbers()) service->regiseterResponse(number, this, true);
    service->regiseterHttpResponse(HttpService::TAG_SHOP_LIST, this);
    service->regiseterHttpResponse(HttpService::TAG_PAY, this);

    // Released with the screen.
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, "commUI.plist", true);

    // Only the screen initialised last hears an accepted challenge.
    GameEvents::listenAlone<&GameScene::onFighterAcceptEvent>(this);

    schedule(ENGINE_SCHEDULE(GameScene::logicUpdateTimer), kLogicTickInterval);

    // Every touch also reaches the screen, for the click sound; it never swallows.
    setTouchPriority(touchprio::kScreenBase);
    setSwallowsTouches(false);
    setTouchEnabled(true);

    buildDeclaration();
    return true;
}

bool GameScene::initDeclaredOnly(int id) {
    sceneId = id;
    if (!engine::Layer::init())
        return false;
    buildDeclaration();
    return true;
}

void GameScene::buildDeclaration() {
    if (const ScreenDeclaration* declared = declaration()) {
        parts->build(this, this, sceneId, *declared);
        for (const ScreenPush& push : declared->pushes) push.install(*this);
    }
}

UILayer* GameScene::getUILayer() const { return parts->layout(); }

std::string GameScene::layoutName() const {
    const ScreenDeclaration* declared = declaration();
    return "scene " + std::to_string(sceneId) + (declared ? " " + declared->layout : std::string());
}

TextFieldGroup& GameScene::textFields() { return parts->textFields(); }

KeyboardLift* GameScene::getKeyboardLift() const { return parts->keyboardLift(); }

engine::Node* GameScene::getContent() const { return parts->content(); }

GameScene::~GameScene() {
    parts->undo();
    Service::shareService()->unRegisterAllResponse(this);
    Service::shareService()->unRegisterAllHttpResponse(this);
    EventManager::shareEventManager()->unregisterEvent(this);
}

void GameScene::onEnter() {
    engine::Layer::onEnter();
    removeChallengeOverlay();
    if (overlayShown) {
        // The overlay was the only listener of an acceptance and went with the duel it opened:
        // the screen the player comes back to hears the next one.
        overlayShown = false;
        GameEvents::listenAlone<&GameScene::onFighterAcceptEvent>(this);
    }
}

void GameScene::onExit() {
    engine::Layer::onExit();
    removeChallengeOverlay();
}

bool GameScene::onTouchBegan(engine::Touch*, engine::Event*) {
    SoundManager::shareSoundManager()->playEffect(kClickSound);
    return true;
}

void GameScene::onTouchMoved(engine::Touch*, engine::Event*) {}

void GameScene::onTouchEnded(engine::Touch*, engine::Event*) {}

void GameScene::removeChallengeOverlay() {
    if (!challengeOverlay)
        return;
    engine::Node* overlay = challengeOverlay;
    challengeOverlay = nullptr;
    overlay->removeFromParentAndCleanup(true);
}

void GameScene::onFighterAcceptEvent(const GameEvents::FighterAccept& accept) {
    removeChallengeOverlay();
    if (sceneId == SCENE_ONLINE_FIGHTING) {
        // A running duel (or its result) keeps its questions and its screen; a second duel never
        // starts over it.
        engine::logWarning("onFighterAcceptEvent: an acceptance during a duel is ignored");
        return;
    }
    GameInfo::shareGameInfo()->fighterName = accept.rivalName;
    challengeOverlay = OnLineFightingCGScene2::create(sceneId, accept.rivalName);
    if (challengeOverlay) {
        addChild(challengeOverlay, kChallengeOverlayZOrder);
        overlayShown = true;
    }
}

void GameScene::logicUpdateTimer(float dt) {
    TeachManager::shareTeachManager()->check(dt);
    QueueLayerManager::shareQueueLayerManager()->check(dt);
}

void GameScene::responseCallBack(Head* head, IMsgBody* body) {
    if (!head || !body)
        return;
    ScenePushes::table().handle(head->msgNumber, *body);
    ownPushes.handle(head->msgNumber, *body);
}

void GameScene::listenForOwn(int number, bool exclusive) {
    if (ownPushes.handles(number) || ScenePushes::table().handles(number))
        return;  // registered already; a second registration would change nothing but the count
    Service::shareService()->regiseterResponse(number, this, exclusive);
}

void GameScene::httpResponseCallBack(int tag, HttpResponseObject* reply) {
    if (!reply)
        return;
    if (tag == HttpService::TAG_SHOP_LIST) {
        engine::log("商店支付列表应答");
        Service* service = Service::shareService();
        // Every screen hears this reply; the first one parks it, the others leave it there.
        if (service->findHttpResponseInStack("ShopResponse") == reply)
            return;
        service->removeHttpResponseFromStack("ShopResponse");
        service->pushHttpResponseToStack("ShopResponse", reply);
    } else if (tag == HttpService::TAG_PAY) {
        engine::log("支付验证回调应答!");
        GameEvents::fire(GameEvents::LoadClose{});
    }
}
