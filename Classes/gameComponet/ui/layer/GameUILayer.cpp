/*
 * Keeps a window modal by adding it as a swallowing touch delegate when it enters the running tree
 * and removing it when it leaves. What the window declares is built into ScreenParts, from which
 * getUILayer and the find templates then take the layout.
 */
#include "gameComponet/ui/layer/GameUILayer.h"

#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "scenes/ScreenParts.h"

GameUILayer::GameUILayer(int priority) : modalPriority(priority), parts(new ScreenParts()) {}

// Defined here because destroying the unique_ptr needs the complete ScreenParts type, which the
// header only declares.
GameUILayer::~GameUILayer() { parts->undo(); }

GameUILayer* GameUILayer::create() {
    auto* layer = new GameUILayer();
    return engine::autoreleasedIfInitialised(layer, layer->init());
}

void GameUILayer::buildDeclared(int sceneId) {
    // The call is virtual, so it reaches a window's own declaration only after the base
    // constructor has finished.
    if (const ScreenDeclaration* declared = declaration())
        parts->build(this, this, sceneId, *declared);
}

UILayer* GameUILayer::getUILayer() const { return parts->layout(); }

std::string GameUILayer::layoutName() const {
    const ScreenDeclaration* declared = declaration();
    return declared ? declared->layout : std::string("window");
}

void GameUILayer::onEnter() {
    engine::Layer::onEnter();
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, modalPriority, true);
}

void GameUILayer::onExit() {
    engine::Layer::onExit();
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

bool GameUILayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void GameUILayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void GameUILayer::onTouchEnded(engine::Touch*, engine::Event*) {}
