#pragma once

#include "gameComponet/ui/layer/GameUILayer.h"

// A modal window shown through the popup queue (QueueLayerManager) instead of by its creator:
// queued popups show one at a time, in the order pushed.
class QueueLayer : public GameUILayer {
public:
    // Removes the popup from its parent with clean-up and lets the next queued popup show. A
    // queued popup calls it from its confirm button.
    virtual void close();

protected:
    explicit QueueLayer(int priority = kDefaultModalPriority) : GameUILayer(priority) {}
    // A shown popup that goes without close (its screen was destroyed under it) frees the queue.
    ~QueueLayer() override;
};
