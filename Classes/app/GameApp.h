#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Application.h"

// The application object: the launch, background and foreground hooks, and the per-frame game
// update (network and deferred texture release). Created once by the first native start.
// Ref comes first so that the scheduler's member-function selectors on it need no adjustment.
class GameApp : public engine::Ref, public engine::Application {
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
