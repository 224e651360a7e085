#pragma once

#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"
#include <cstddef>

#include "gameComponet/ui/layer/PopupHost.h"

namespace engine {
class RefArray;
}
class QueueLayer;

// The popup queue: popups pushed here are shown on the current screen one at a time, first pushed
// first, each after the one before it has gone. Ready (next true) or showing. GL thread only.
class QueueLayerManager {
public:
    static constexpr int kPopupZOrder = PopupHost::kOnScene;

    // The single manager, made on first use and never destroyed.
    static QueueLayerManager* shareQueueLayerManager();

    // Appends the popup (the queue keeps a reference while it waits); shows nothing by itself.
    void pushQueue(QueueLayer* popup);
    // Shows the head of the queue on the current screen when ready (the scene base's 0.02 s tick).
    void check(float dt);
    // Takes the first occurrence of the popup out of the queue.
    void removeQueue(QueueLayer* popup);
    void setNext();
    bool isNext() const { return next; }

    // From QueueLayer: the popup closed (the next may show; one closed before its turn leaves the
    // queue) / the popup is being destroyed (a shown one that never closed frees the queue too).
    void popupClosed(QueueLayer* popup);
    void popupDestroyed(QueueLayer* popup);

    std::size_t waitingCount() const;
    const QueueLayer* getShownPopup() const { return shown; }
    // Empty and ready, as at start (tests, which run many games in one process).
    void reset();

private:
    friend class GameContext;
    QueueLayerManager();
    ~QueueLayerManager();

    engine::RefPtr<engine::RefArray> queue;
    bool next = true;
    QueueLayer* shown = nullptr;  // not retained: its screen keeps it; cleared as it goes
};
