#pragma once

#include <string>

#include "app/GameScene.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

// The versus intro (scene 36), where the server sends the player who accepted a challenge: the
// two halves slam together, the portraits slide in, "VS", and about 1.7 s after it was built the
// duel is pushed over it. It takes no input: every touch is swallowed while it shows.
class OnLineFightingCGScene1 : public GameScene {
public:
    static OnLineFightingCGScene1* create(int sceneId);
    bool initScene(int sceneId) override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void onMoveFinished();
    void onMoveFinished2();
    void onTimer(float dt);

    // The rival's role type from the cached accepted-challenge record; 0 when none is cached.
    static int getFighterType();
    // "head/" + the role's versus portrait; "" outside the role table.
    static std::string versusPicture(int roleType);

    bool hasPushedDuel() const { return pushedDuel; }
    bool hasAskedForTheLobby() const { return lobbyAsked; }
    engine::Sprite* getVsMark() const { return vsMark; }

protected:
    OnLineFightingCGScene1() = default;

private:
    engine::RefPtr<engine::Sprite> upper;
    engine::RefPtr<engine::Sprite> lower;
    engine::RefPtr<engine::Sprite> divider;
    engine::RefPtr<engine::Sprite> vsMark;
    engine::RefPtr<engine::Sprite> ownPortrait;
    engine::RefPtr<engine::Sprite> rivalPortrait;
    engine::Vec2 ownRest, rivalRest;
    bool pushedDuel = false;
    bool lobbyAsked = false;
};
