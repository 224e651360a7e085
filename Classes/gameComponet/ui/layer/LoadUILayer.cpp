/*
 * Shows the spinner alone during a wait, using the sheet and the spinner builder of LoadLayer.
 * create asks for no cover, and no touch delegate is registered, so touches neither close the
 * layer nor stop at it. The load-close event removes it, and the destructor ends the registration.
 */
#include "gameComponet/ui/layer/LoadUILayer.h"

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "engine/base/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/layer/LoadLayer.h"

LoadUILayer* LoadUILayer::create(int sceneId) {
    auto* layer = new LoadUILayer();
    layer->initLoadLayer(sceneId, false);
    layer->autorelease();
    return layer;
}

LoadUILayer::~LoadUILayer() {
    EventManager::shareEventManager()->unregisterEvent(this);
}

bool LoadUILayer::initLoadLayer(int sceneId, bool withBackground) {
    if (!init())
        return false;
    // Comes before makeSpinner, which finds its frames by name in this sheet.
    ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, LoadLayer::kSheet, true);
    if (withBackground) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kCoverOpacity), win.width, win.height), zorder::kContent, 0);
    }
    spinner = LoadLayer::makeSpinner();
    addChild(spinner, kSpinnerZOrder);
    GameEvents::listen<&LoadUILayer::onCloseEvent>(this);
    return true;
}

void LoadUILayer::onCloseEvent(const GameEvents::LoadClose&) {
    removeFromParentAndCleanup(true);
}

// Moves only the spinner, so the point is in this layer's own coordinates; LoadLayer::setPoint
// moves the layer instead.
void LoadUILayer::changePos(const engine::Vec2& point) {
    if (spinner)
        spinner->setPosition(point);
}
