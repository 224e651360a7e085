#pragma once

#include <gtest/gtest.h>

// Puts the game's singletons back to their state at process start: no application, no screen
// and no switch, no connection and no dispatch hold, no listener and nothing parked in the
// service, GameInfo's start values, the watchdog and the network-wait state at rest, the popup queue empty and ready, no tutorial queued, no table
// rows. The one
// place that knows them all, so that a test relies on nothing an earlier test in the same
// process left behind (the test script runs every binary shuffled in one process).
void resetGame();

// Runs frames of 1/60 s until the scene switch under way (and any queued behind it) has ended,
// at most maxFrames; false when it had not ended by then.
bool finishSceneSwitch(int maxFrames = 600);

// Starts every test of the suite from a fresh game.
class FreshGameTest : public ::testing::Test {
protected:
    void SetUp() override { resetGame(); }
};
