#pragma once

#include <gtest/gtest.h>

#include <string>

// Runs of the programs built on the game's host (quizgame and the screenshot programs) for the
// tests that compare what they drew.
namespace rendertest {

// The whole text of a file; empty when it cannot be read.
std::string readText(const std::string& path);

struct HostShot {
    std::string command;  // as run, for failure messages
    int status = -1;      // the shell's status: 0 when the program ended well
    std::string png;      // the screenshot it wrote
    std::string logPath;  // every log line, at every level
    std::string log() const { return readText(logPath); }
};

// Runs `program` (the program with its own switches; an environment assignment may come first)
// headless for `frames` frames at width x height, with the pack as its assets and a fresh writable
// folder in outputDir(); `extra` adds host switches. Writes NAME.png and NAME.log in outputDir().
HostShot runHostShot(const std::string& program, const std::string& name, int width, int height, int frames,
                     const std::string& extra = "");

// A script of the host ("FRAME verb ..." lines) written for the 960x640 layout, moved onto a
// width x height screen: every touch point moves by the offset of its layout's alignment, given
// by an "@N" at the end of its line (6, the centre, when none). Sets the view to that size.
std::string placedScript(const std::string& script, int width, int height);

// The run ended well and drew a picture `width` wide that matches `reference` in `folder` (see
// matchesReference; each channel within 16, at most `maxBadFraction` of the pixels beyond).
::testing::AssertionResult shotMatches(const HostShot& shot, int width, const std::string& reference,
                                       const std::string& folder, double maxBadFraction = 0.004);

}  // namespace rendertest
