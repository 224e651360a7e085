#pragma once

#include "app/GameScene.h"

class UILayer;

// The teacher's report at the end of a big tollgate (scene 31): the scores of its small
// tollgates, the accuracy, the gold, the teacher and a comment chosen by the stars of the last
// small tollgate. A tap anywhere leaves it. It skips the scene base's set-up: no host layers, and
// no server push is handled while it shows.
class CommentScene : public GameScene {
public:
    static CommentScene* create(int sceneId);
    bool initScene(int sceneId) override;
    ~CommentScene() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Where a tap leads: the hub after the pack's last big tollgate with a final score, the
    // tollgate map otherwise.
    int nextSceneId() const;
    int commentColumn() const { return comment; }
    UILayer* getLayer() const { return getUILayer(); }

protected:
    CommentScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    int finalScore = 0;
    int comment = 0;
    bool touchRegistered = false;
    bool leaving = false;
};
