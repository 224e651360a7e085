#include "gameComponet/ui/layer/QueueLayer.h"

#include "gameComponet/ui/layer/QueueLayerManager.h"

QueueLayer::~QueueLayer() {
    QueueLayerManager::shareQueueLayerManager()->popupDestroyed(this);
}

void QueueLayer::close() {
    // The parent may hold the last reference.
    retain();
    removeFromParentAndCleanup(true);
    QueueLayerManager::shareQueueLayerManager()->popupClosed(this);
    release();
}
