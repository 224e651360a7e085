#include "gameComponet/ui/layer/PopupHost.h"

#include "app/GameEvents.h"
#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/QueueLayerManager.h"

void PopupHost::showTip(const std::string& text, int kind) {
    engine::log("tip: %s", text.c_str());
    GameEvents::fire(GameEvents::TipInfo{kind, text});
}

void PopupHost::queue(QueueLayer* popup) {
    QueueLayerManager::shareQueueLayerManager()->pushQueue(popup);
}

engine::Node* PopupHost::open(engine::Node* parent, engine::Node* window, int zOrder) {
    if (!parent || !window)
        return nullptr;
    parent->addChild(window, zOrder);
    return window;
}

engine::Node* PopupHost::openOnScene(engine::Node* window) {
    return open(SceneManager::shareSceneManager()->getCurrentGameScene(), window, kOnScene);
}

void PopupHost::openLater(const std::string& windowClass, int zOrder, int tab) {
    engine::log("open window %s", windowClass.c_str());
    GameEvents::fire(GameEvents::OpenWindow{windowClass, zOrder, tab});
}
