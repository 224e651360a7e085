/*
 * Reports a popup's end to the queue manager, whether it closes itself or is destroyed without
 * closing, so the queue never stalls.
 */
#include "gameComponet/ui/layer/QueueLayer.h"
#include "engine/base/RefPtr.h"

#include "gameComponet/ui/layer/QueueLayerManager.h"

QueueLayer::~QueueLayer() {
    QueueLayerManager::shareQueueLayerManager()->popupDestroyed(this);
}

void QueueLayer::close() {
    const engine::RefPtr<QueueLayer> keep(this);  // the parent may hold the last reference
    removeFromParentAndCleanup(true);
    QueueLayerManager::shareQueueLayerManager()->popupClosed(this);
}
