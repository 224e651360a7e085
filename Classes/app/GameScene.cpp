#include "app/GameScene.h"

#include "app/EventManager.h"
#include "app/KPEventObj.h"
#if __has_include("app/SoundManager.h")
#include "app/SoundManager.h"
#define QG_HAVE_SOUND_MANAGER 1
#endif

namespace {
const float kLogicTickInterval = 0.02f;
const char* const kClickSound = "sou_00001.wav";
}  // namespace

GameScene* GameScene::create(int sceneId) {
    auto* scene = new GameScene();
    if (!scene->initScene(sceneId)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool GameScene::initScene(int id) {
    sceneId = id;
    return init();
}

bool GameScene::init() {
    if (!engine::Layer::init())
        return false;
    challengeOverlay = nullptr;

    // Message layer (toasts, modal prompt, network-error box) and common popup host.
    tipLayer = engine::Layer::create();
    addChild(tipLayer, kTipLayerZOrder);
    popupHostLayer = engine::Layer::create();
    addChild(popupHostLayer, kPopupHostZOrder, kPopupHostTag);

    // Only the screen initialised last hears an accepted challenge.
    EventManager::shareEventManager()->registerEventWithRemoveOther(
        "FIGHTER_ACCEPT_EVENT", this, ENGINE_CALLFUNC_O(GameScene::onFighterAcceptEvent));

    schedule(ENGINE_SCHEDULE(GameScene::logicUpdateTimer), kLogicTickInterval);

    // Every touch is offered to the screen first for the click sound; it never swallows.
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

GameScene::~GameScene() {
    EventManager::shareEventManager()->unregisterEvent(this);
}

void GameScene::onEnter() {
    engine::Layer::onEnter();
    removeChallengeOverlay();
}

void GameScene::onExit() {
    engine::Layer::onExit();
    removeChallengeOverlay();
}

bool GameScene::onTouchBegan(engine::Touch*, engine::Event*) {
#ifdef QG_HAVE_SOUND_MANAGER
    SoundManager::shareSoundManager()->playEffect(kClickSound);
#else
    (void)kClickSound;
#endif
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

void GameScene::onFighterAcceptEvent(engine::Ref*) {
    removeChallengeOverlay();
}

void GameScene::logicUpdateTimer(float) {}
