#include "gameComponet/ui/layer/GameUILayer.h"

#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"

GameUILayer* GameUILayer::create() {
    auto* layer = new GameUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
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
