#include "scenes/ScreenTips.h"

#include "app/EventManager.h"
#include "app/GameInfo.h"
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

bool ScreenTips::refuseGuest() {
    if (GameInfo::shareGameInfo()->playMode != PLAY_MODE_GUEST)
        return false;
    showTip("体验用户,无法操作");
    return true;
}

void ScreenTips::openWindow(const std::string& windowClass, int zOrder, int tab) {
    engine::log("open window %s", windowClass.c_str());
    KPEventObj* request = KPEventObj::create();
    request->value = windowClass;
    request->type = zOrder;
    request->type2 = tab;
    EventManager::shareEventManager()->fireEventWithObj("OPEN_WINDOW_EVENT", request);
}
