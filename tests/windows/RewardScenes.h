#pragma once

#include <string>

class GameScene;

// The window host's kinds of the achievements, titles, login reward, activities and award
// windows: the tables from the pack, and the server's replies handed to the window as the link
// would hand them.
namespace rewardscenes {

void prepare(const std::string& kind);
// Opens the kind's window over the screen; false for a kind of another family.
bool open(const std::string& kind, GameScene* screen);

}  // namespace rewardscenes
