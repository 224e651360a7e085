#pragma once

#include <string>

namespace engine {
class Node;
}

// The guest refusal and the busy overlay over a waiting screen (LoadLayer). Texts for the player
// and windows go through PopupHost.
class ScreenTips {
public:
    // In guest play: the toast "体验用户,无法操作" and true (the caller opens nothing).
    static bool refuseGuest();
    // The busy overlay, closed by a touch or "load_close". Returns it (a child of parent).
    static engine::Node* showBusy(engine::Node* parent, int sceneId, int zOrder = 100);
};
