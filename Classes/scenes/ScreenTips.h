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
    // In guest play: the passing message "体验用户,无法操作" and true (the caller opens nothing).
    static bool refuseGuest();
    // A window of a later part of the game: "OPEN_WINDOW_EVENT" with the window's class name in
    // value, the z order it goes at in type and its start tab (or 0) in type2, for that window to
    // open itself when it is built.
    static void openWindow(const std::string& windowClass, int zOrder, int tab = 0);
    // The busy overlay, closed by a touch or "load_close". Returns it (a child of parent).
    static engine::Node* showBusy(engine::Node* parent, int sceneId, int zOrder = 100);
};
