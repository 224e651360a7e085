#pragma once

#include <functional>
#include <string>

#include "InputScript.h"

namespace host {

// The game's answer to a script's "tap NAME" and "wait NAME" (what GameEntry::locate asks).
Located locateInGame(const std::string& name);

// quizgame's whole main(): the command line, the game's settings from it (server addresses,
// seed), then the frame loop around the game library. afterInit, when set, runs once right
// after the game's own start, on the GL thread (test drivers hook in there).

int runGame(int argc, char** argv, const char* program, const std::function<void()>& afterInit = nullptr);

}  // namespace host
