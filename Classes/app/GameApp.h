#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Application.h"

// The application object: the launch, background and foreground hooks, and the per-frame game
// update (network and deferred texture release). Created once by the first native start.
class GameApp : public engine::Application, public engine::Ref {
public:
    GameApp() = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    void gameUpdate(float dt);

    // The "game_event" value sent at launch: window width, height and content scale, each
    // truncated to an int, joined by ",".
    static std::string startUpEventValue();
};
