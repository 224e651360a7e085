// quizgame: runs the game library on Linux as the phone's activity runs it.

#include "GameMain.h"

int main(int argc, char** argv) {
    return host::runGame(argc, argv, "quizgame");
}
