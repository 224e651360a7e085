#include "scenes/ScreenTips.h"

#include "app/EventManager.h"
#include "app/KPEventObj.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/LoadLayer.h"

void ScreenTips::showTip(const std::string& text) {
    engine::log("tip: %s", text.c_str());
    KPEventObj* tip = KPEventObj::create();
    tip->type = 0;
    tip->value = text;
    EventManager::shareEventManager()->fireEventWithObj("TIP_INFO_EVENT", tip);
}

engine::Node* ScreenTips::showBusy(engine::Node* parent, int sceneId, int zOrder) {
    LoadLayer* layer = LoadLayer::create(sceneId);
    if (layer && parent)
        parent->addChild(layer, zOrder);
    return layer;
}
