/*
 * Lays a loading layer over a screen, and turns guest players away with a toast, returning true so
 * that the caller stops.
 */
#include "scenes/ScreenTips.h"

#include "app/GameInfo.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/PopupHost.h"

engine::Node* ScreenTips::showBusy(engine::Node* parent, int sceneId, int zOrder) {
    LoadLayer* layer = LoadLayer::create(sceneId);
    // Without a parent the layer is still returned, attached to nothing.
    if (layer && parent)
        parent->addChild(layer, zOrder);
    return layer;
}

bool ScreenTips::refuseGuest() {
    if (GameInfo::shareGameInfo()->playMode != PLAY_MODE_GUEST)
        return false;
    PopupHost::showTip("体验用户,无法操作");
    return true;
}
