#pragma once

#include <string>

namespace engine {
class Node;
}

// The one place the entry and hub screens tell the player something: a passing message
// ("TIP_INFO_EVENT", shown by the toast layer) and the busy overlay over a waiting screen. Kept
// together so that the screens do not depend on how the message layers show them.
class ScreenTips {
public:
    // A passing message with type 0.
    static void showTip(const std::string& text);
    // The busy overlay: dims the window and swallows every touch (priority -7) until a touch on it
    // or "load_close" removes it. Returns it (a child of parent).
    static engine::Node* showBusy(engine::Node* parent, int sceneId, int zOrder = 100);
};
