#pragma once

#include <string>

class GameScene;

// The ranking windows over the screen, filled with replies as the server would send them:
// "ranking" (duel), "ranking_achievement", "ranking_friends", "free_ranking", "free_ranking_friends".
namespace rankingscenes {
bool open(const std::string& kind, GameScene* screen);
}
