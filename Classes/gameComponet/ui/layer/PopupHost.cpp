/*
 * Routes tips, queued popups and windows to whatever shows them. Tips go out as an event and
 * popups go to the queue manager, while windows are added straight to a node. The window paths
 * meet in open, whose null checks cover a missing screen as well as a window that was not made.
 */
#include "gameComponet/ui/layer/PopupHost.h"

#include "app/GameEvents.h"
#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/QueueLayerManager.h"
#include "gameComponet/ui/layer/WindowCatalog.h"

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

engine::Node* PopupHost::openLater(const std::string& windowClass, int zOrder, int tab, engine::Node* opener) {
    engine::log("open window %s", windowClass.c_str());
    GameEvents::fire(GameEvents::OpenWindow{windowClass, zOrder, tab});
    // The event above has already gone out, so its listeners also hear of classes the catalog
    // lacks.
    const WindowCatalog::Maker make = WindowCatalog::find(windowClass);
    if (!make) {
        engine::logWarning("open window %s: no such window", windowClass.c_str());
        return nullptr;
    }
    GameScene* scene = SceneManager::shareSceneManager()->getCurrentGameScene();
    // Without a current screen the window is made for scene id 0.
    engine::Node* window = make(scene ? scene->getSceneID() : 0, tab);
    return (zOrder == kOnScene || !opener) ? openOnScene(window) : open(opener, window, zOrder);
}
