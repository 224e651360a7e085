#pragma once

#include <string>

namespace engine {
class Node;
}

// The one place the entry and hub screens tell the player something: a passing message
// ("TIP_INFO_EVENT", which the scene's toast layer shows) and the busy overlay over a waiting
// screen (LoadLayer).
class ScreenTips {
public:
    // A passing message with type 0.
    static void showTip(const std::string& text);
    // The busy overlay, closed by a touch or "load_close". Returns it (a child of parent).
    static engine::Node* showBusy(engine::Node* parent, int sceneId, int zOrder = 100);
};
