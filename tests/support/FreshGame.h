#pragma once

#include <gtest/gtest.h>

// Ends the application and the running game (its GameContext, with every object the game's
// accessors answer from) and starts a fresh game, as at process start: a test relies on nothing
// an earlier test in the same process left behind (the test script runs every binary shuffled
// in one process). Engine singletons stay as they are.
void resetGame();

// Runs frames of 1/60 s until the scene switch under way (and any queued behind it) has ended,
// at most maxFrames; false when it had not ended by then.
bool finishSceneSwitch(int maxFrames = 600);

// Starts every test of the suite from a fresh game. The game is made fresh when the fixture is
// made, so that a fixture's members may hold the game's objects from their initialisers on.
class FreshGameTest : public ::testing::Test {
protected:
    FreshGameTest() { resetGame(); }
    void SetUp() override {}
};
