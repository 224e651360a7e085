#pragma once

#include <string>

class GameScene;

// What the programs that draw one view of their own for the screenshot tests share with each
// other: the host's command line and frame loop around an init of their own.
namespace screenhost {

// The set-up the game's own start makes before its first scene, without starting the game: the
// view (prepareView of GameView.h) and the pack's search paths.
void prepareProgram(int width, int height);

// A whole main(): reads the host's switches (exit code 2 on a bad one), applies --seed to both
// generators, runs the frame loop with `init` as the first step on the GL thread, and lets go of
// the director afterwards; `beforeRelease`, when set, runs just before that. `program` names the
// program in --help and in errors.
int run(int argc, const char* const argv[], const char* program, void (*init)(int width, int height),
        void (*beforeRelease)() = nullptr);

// A program that opens one thing over a backdrop screen: the UI gallery's description file drawn
// by a real screen, with its message and popup host layers.
struct BackdropProgram {
    const char* program;                         // in --help and in errors
    int sceneId;                                 // the backdrop enters as this screen
    void (*prepare)(const std::string& kind);    // before the screen is entered; may be null
    // 0.3 s after the screen stands; false when nothing goes by that kind (logged).
    bool (*open)(const std::string& kind, GameScene* screen);
};

// A whole main() for such a program: --show KIND is its own, every other switch goes to the host
// as in run().
int runOverBackdrop(int argc, char** argv, const BackdropProgram& program);

}  // namespace screenhost
