#pragma once

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"

class KPComponent;
class KPLabel;
class NumberLayer;
class StrokeLabel;
class UILayer;
struct GameFreeFinishResponse;
struct GameUpgradeFinishResponse;

// One label counting up to its target, 10 a tick.
class ActionObj : public engine::Ref {
public:
    static ActionObj* create(KPLabel* component, int target, int start);
    KPLabel* component = nullptr;  // a child of the screen's layer, which outlives the record
    int target = 0;
    int current = 0;
};

// The result of one single-player game (scene 29): counts, gold and score, in challenge mode the
// stars and the right rate, in free mode the best score and the reward boxes; buttons to play
// again, go on, leave, review the questions or, after small tollgate 10, see the teacher's comment.
class BalanceScene : public GameScene {
public:
    static BalanceScene* create(int sceneId);
    bool initScene(int sceneId) override;
    ~BalanceScene() override;

    // The screen with the counts of a finish reply (null: guest play's own counts, or zeros
    // while the reply is on its way).
    void resetUI(GameUpgradeFinishResponse* challenge, GameFreeFinishResponse* free);

    void timeTike(float dt);
    void onSetLabel();
    void onSoundTimer(float dt);
    void runAniOne();
    void runAniTwo();
    void runAniThree();
    void onStarActionFinished() {}
    void onBoxActionFinished(engine::Node* box);
    void onItemTipFinished(engine::Ref* payload);

    void onReStartClicked(engine::Ref* sender);
    void onContinueClicked(engine::Ref* sender);
    void onExitClicked(engine::Ref* sender);
    void onSeeBackClicked(engine::Ref* sender);
    void onCommentClicked(engine::Ref* sender);

    int getStars() const { return stars; }
    int getScore() const { return score; }
    int getRightRate() const { return rightRate; }
    UILayer* getResultLayer() const { return getUILayer(); }
    // The title on the challenge's ribbon, null until the stars are presented.
    StrokeLabel* getRibbonTitle() const { return ribbonTitle; }
    static constexpr const char* kClearedTitle = "闯关成功";
    static constexpr const char* kFailedTitle = "闯关失败";

protected:
    BalanceScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    void presentStars();
    void showRibbonTitle(KPComponent* ribbon, const char* text, float delay);
    void starAnimation(const char* component, const char* prefix);
    void countUp(const char* label, int target);
    bool isChallenge() const;

    StrokeLabel* ribbonTitle = nullptr;  // a child of the ribbon's layer
    engine::RefPtr<engine::RefArray> countUps = engine::RefArray::create();
    std::vector<std::string> boxQueue;
    int boxShowing = 0;
    std::string boxItemId;
    int boxCount = 0;
    int stars = 0;
    NumberLayer* scoreNumber = nullptr;
    int rightRate = 0;
    int score = 0;
    bool ticking = false;
    bool soundPending = false;
};
