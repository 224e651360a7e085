#pragma once

#include <string>

#include "LoginRoad.h"

class GameScene;
class UILayer;

// The road of a driver that plays on past the login, into the game itself: the account is
// registered first (a refusal, as for an account already made, goes on to the login), the role
// QG_LOGIN_ROLE is created when there is none, and the road starts where a player would, on the
// start menu with the game's tables loaded. Once logged in the driver asks for the hub and takes
// the frames in onward().
class GameRoad : public LoginRoad {
public:
    GameRoad(const char* prefix, const char* device, int frameLimit);

    void start() override;

    // The screen shown, or null while a switch or its held dispatch is under way.
    static GameScene* shown();
    // The text of a label of a layout; "?" when it has none of that name.
    static std::string labelText(UILayer* layout, const std::string& name);

protected:
    bool readyToStart() override;
    void loggedIn() override;
};
