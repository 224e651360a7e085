/*
 * Puts a turning spinner on the screen, with or without a dark cover, until an event or a touch
 * takes it away. The create functions all end in initLoadLayer, which loads the sprite sheet,
 * builds the children and then listens for the load-close event. The cover flag also decides
 * whether onEnter and onExit deal with the touch dispatcher, so a layer without a cover receives
 * no touches. The destructor ends whatever event registration is current.
 */
#include "gameComponet/ui/layer/LoadLayer.h"

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameScene.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/resourceManager/ResourceManager.h"

LoadLayer* LoadLayer::create(int sceneId) {
    return createWithBg(sceneId, true);
}

LoadLayer* LoadLayer::create() {
    GameScene* scene = SceneManager::shareSceneManager()->getCurrentGameScene();
    // With no current scene the sheet is loaded under scene id 0.
    return createWithBg(scene ? scene->getSceneID() : 0, true);
}

LoadLayer* LoadLayer::createWithBg(int sceneId, bool withBackground) {
    auto* layer = new LoadLayer();
    if (!layer->initLoadLayer(sceneId, withBackground)) {
        // The layer is not in the autorelease pool yet, so a failed start has to delete it
        // directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LoadLayer::~LoadLayer() {
    EventManager::shareEventManager()->unregisterEvent(this);
}

engine::Sprite* LoadLayer::makeSpinner() {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("load_1.png");
    if (!sprite) {
        engine::log("busy overlay: no spinner frame load_1.png");
        // An empty sprite stands in when the frame is not found, so the steps below still have a
        // node to place and scale.
        sprite = engine::Sprite::create();
    }
    if (engine::Animate* turn =
            PublicMethod::createCCAnimation("load_", 1, kSpinnerFrames, kSpinnerFrameSeconds, 1))
        sprite->runAction(engine::RepeatForever::create(turn));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    sprite->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    sprite->setScale(kSpinnerScale);
    return sprite;
}

bool LoadLayer::initLoadLayer(int sceneId, bool withBackground) {
    if (!init())
        return false;
    blocksTouches = withBackground;
    spinner = nullptr;
    setAutoRemove(true);
    logicFlag = false;
    // The sheet must be loaded before makeSpinner runs, because the spinner's frames are looked up
    // by name.
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, kSheet, true);
    if (withBackground) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kCoverOpacity), win.width, win.height),
                 kCoverZOrder, kCoverTag);
    }
    spinner = makeSpinner();
    addChild(spinner, kSpinnerZOrder);
    GameEvents::listen<&LoadLayer::onLoadClose>(this);
    return true;
}

void LoadLayer::onCloseEvent(engine::Ref*) {
    removeFromParentAndCleanup(true);
}

void LoadLayer::onLoadClose(const GameEvents::LoadClose&) {
    onCloseEvent(nullptr);
}

// Moves the whole layer and puts the spinner at its origin: for the point (100, 200) the spinner
// sits at (0, 0) inside a layer that stands at (100, 200). A cover, being a child too, shifts
// along with it.
void LoadLayer::setPoint(const engine::Vec2& point) {
    if (spinner)
        spinner->setPosition(engine::Vec2::ZERO);
    setPosition(point);
}

void LoadLayer::resetCloseEvent(const std::string& eventName) {
    EventManager* bus = EventManager::shareEventManager();
    // Drops the load-close registration made in initLoadLayer; without this the overlay would
    // answer to both events.
    bus->unregisterEvent(this);
    bus->registerEvent(eventName, this, ENGINE_CALLFUNC_O(LoadLayer::onCloseEvent));
}

void LoadLayer::onEnter() {
    engine::Layer::onEnter();
    if (blocksTouches)
        engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void LoadLayer::onExit() {
    engine::Layer::onExit();
    if (blocksTouches)
        engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

bool LoadLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    // The removal may release the last reference, so nothing after it reads a member.
    if (autoRemove)
        removeFromParentAndCleanup(true);
    return true;
}

void LoadLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void LoadLayer::onTouchEnded(engine::Touch*, engine::Event*) {}
