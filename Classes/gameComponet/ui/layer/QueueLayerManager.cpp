/*
 * Hands queued popups to the current screen one by one. check opens the head only while `next` is
 * true and then marks it as shown; setNext, reached when that popup closes or is destroyed, makes
 * the queue ready again.
 */
#include "gameComponet/ui/layer/QueueLayerManager.h"

#include "app/GameContext.h"

#include "app/GameScene.h"
#include "app/SceneManager.h"
#include "engine/base/RefArray.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/layer/QueueLayer.h"

QueueLayerManager* QueueLayerManager::shareQueueLayerManager() {
    return GameContext::current().queueLayerManager();
}

QueueLayerManager::QueueLayerManager() : queue(engine::RefArray::create()) {}

QueueLayerManager::~QueueLayerManager() = default;

void QueueLayerManager::pushQueue(QueueLayer* popup) {
    if (popup)
        queue->addObject(popup);
}

void QueueLayerManager::check(float) {
    if (!next || queue->empty())
        return;
    GameScene* scene = SceneManager::shareSceneManager()->getCurrentGameScene();
    if (!scene)
        return;  // between screens: the popup waits for the next one
    auto* popup = static_cast<QueueLayer*>(queue->objectAtIndex(0));
    // State is set before opening, so a popup that closes during open is recognised as the shown
    // one and frees the queue.
    next = false;
    shown = popup;
    PopupHost::open(scene, popup, kPopupZOrder);
    // Dropped from the queue only after opening, so its reference keeps the popup alive through
    // the call.
    removeQueue(popup);
}

void QueueLayerManager::removeQueue(QueueLayer* popup) {
    const std::size_t index = queue->indexOfObject(popup);
    if (index != engine::RefArray::npos)
        queue->removeObjectAtIndex(index);
}

void QueueLayerManager::setNext() {
    next = true;
    shown = nullptr;
}

void QueueLayerManager::popupClosed(QueueLayer* popup) {
    if (popup == shown) {
        setNext();
        return;
    }
    // Closed before its turn: it does not free the one on screen, and never shows.
    removeQueue(popup);
}

// Does nothing after a normal close, which has already cleared `shown`.
void QueueLayerManager::popupDestroyed(QueueLayer* popup) {
    if (popup == shown)
        setNext();
}

std::size_t QueueLayerManager::waitingCount() const {
    return queue->count();
}

void QueueLayerManager::reset() {
    queue->removeAllObjects();
    setNext();
}
