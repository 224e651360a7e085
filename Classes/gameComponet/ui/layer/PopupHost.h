#pragma once

#include <string>

#include "app/GameEvents.h"
#include "app/ZOrder.h"

namespace engine {
class Node;
}
class QueueLayer;

// The one way anything opens something over a screen, and the z orders it opens them at:
// - a text for the player (a toast, or the modal box of kind 1), shown by the screen's toast layer;
// - a queued popup, shown on the current screen after those queued before it;
// - a window on the node that opens it (the popup host's windows, the hub display's panels) or on
//   the current screen above its own layers;
// - a window of a later part of the game, asked for by class name ("OPEN_WINDOW_EVENT").
class PopupHost {
public:
    // A window inside the layer that opens it, above that layer's own children; the same above the
    // windows the opener shows so; a window or queued popup on the current screen, above the
    // screen's layers and beside its popup host.
    static constexpr int kOnOpener = zorder::kOnOpener;
    static constexpr int kRaisedOnOpener = zorder::kRaisedOnOpener;
    static constexpr int kOnScene = zorder::kPopupHost;
    // A passing toast of the text, or the modal box of kind TipInfo::kModal (a server error may
    // choose either: its code is the kind).
    static void showTip(const std::string& text, int kind = GameEvents::TipInfo::kToast);
    // Shown on the current screen at kOnScene once the popups queued before it have closed.
    static void queue(QueueLayer* popup);
    // Adds the window to the parent at the z order and returns it; nothing without either.
    static engine::Node* open(engine::Node* parent, engine::Node* window, int zOrder);
    // The window on the current screen at kOnScene; nothing without a screen.
    static engine::Node* openOnScene(engine::Node* window);
    // Announces the ask ("OPEN_WINDOW_EVENT"), then opens the catalog's window of that class on
    // its start tab (or 0): inside the opener at the z order, or on the current screen when the z
    // order is kOnScene or there is no opener. A class the catalog lacks opens nothing and logs a
    // warning. Returns the window, or null.
    static engine::Node* openLater(const std::string& windowClass, int zOrder, int tab = 0,
                                   engine::Node* opener = nullptr);
};
