#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ZOrder.h"
#include "engine/base/Color.h"
#include "engine/base/Selectors.h"

class GameScene;

// What a screen or window is made of, stated once beside its class and applied by its base
// (GameScene, GameUILayer) at set-up and undone at tear-down: the description file with the sheets
// the pack lists for it, where it stands and at what touch priority, its background, the return
// bar, the keyboard lift, the handlers of its components and the pushes it listens for. What the
// screen's own code then holds is its behaviour.
struct ScreenHandler {
    enum Kind { kReleased, kPressed };
    std::string component;
    Kind kind = kReleased;
    // Null: the component is bound without a handler, so that it hears touches (text fields).
    engine::SEL_CallFuncO call = nullptr;
};

// One push the screen listens for, installed on the screen at set-up (see GameScene::push).
struct ScreenPush {
    std::function<void(GameScene&)> install;
};

struct ScreenDeclaration {
    // Below 960_640/; "" for a screen without one.
    std::string layout;
    int alignment = align::kCentre;
    int touchPriority = touchprio::kScreen;
    // The layout swallows the touches it claims (a display over a map that must not hear them).
    bool swallowTouches = false;
    // A picture scaled to cover the window, under the layout; "" for none. It stands on the visible
    // origin's height, or (false) on the design origin's, as the screens of the road into the game do
    // that slide with the keyboard.
    std::string background;
    bool backgroundOnVisibleOrigin = true;
    // Above 0: a black shade of this opacity over the whole window, under everything else.
    unsigned char shade = 0;
    // Above 0: a black shade of this opacity over the whole window, over the background and under
    // the layout (the quiz's result and review screens dim their classroom).
    unsigned char backgroundShade = 0;
    // The return bar ("smallTollgate/return.json") over the screen, its button calling this.
    engine::SEL_CallFuncO returnBar = nullptr;
    int returnBarZ = zorder::kReturnBar;
    // Above 0: the background and the layout stand in a container that slides up this far while a
    // text field's keyboard is open, over a ground of `ground`.
    float keyboardLift = 0.f;
    engine::Color4B ground;
    std::vector<ScreenHandler> handlers;
    std::vector<ScreenPush> pushes;
};

// Table rows: released("loginButton", &LoginScene::onEnterGame).
template <class Self>
ScreenHandler released(const std::string& component, void (Self::*call)(engine::Ref*)) {
    return ScreenHandler{component, ScreenHandler::kReleased, static_cast<engine::SEL_CallFuncO>(call)};
}
template <class Self>
ScreenHandler pressed(const std::string& component, void (Self::*call)(engine::Ref*)) {
    return ScreenHandler{component, ScreenHandler::kPressed, static_cast<engine::SEL_CallFuncO>(call)};
}
// A component that takes touches and has no handler of its own (a text field).
inline ScreenHandler touchable(const std::string& component) {
    return ScreenHandler{component, ScreenHandler::kReleased, nullptr};
}
template <class Self>
engine::SEL_CallFuncO returnTo(void (Self::*call)(engine::Ref*)) {
    return static_cast<engine::SEL_CallFuncO>(call);
}
