#include "FreshGame.h"

#include "app/GameContext.h"
#include "app/MainScene.h"
#include "app/NativeEntry.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"

void resetGame() {
    // The application drives the game's frame; it goes before the game it drives.
    gameNativeEnd();
    GameContext::renew();
    // What the new context's start autoreleased is settled now, not at some later frame.
    engine::AutoreleasePool::getInstance()->clear();
}

bool finishSceneSwitch(int maxFrames) {
    MainScene* root = MainScene::shareMainScene();
    for (int i = 0; i < maxFrames && root->isSwitching(); ++i)
        engine::Director::getInstance()->mainLoop(1.f / 60.f);
    return !root->isSwitching();
}
