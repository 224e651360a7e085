#pragma once

#include <string>

class GameScene;

// What the window host shows: the state each kind needs (a role, a save, a table row) and the
// window itself, opened over the screen.
namespace windowscenes {

// Before the first screen: the state the window reads (the role parked, the play mode).
void prepare(const std::string& kind);
// Opens the window over the screen; false for a kind it does not know.
bool open(const std::string& kind, GameScene* screen);

}  // namespace windowscenes
