#pragma once

#include <memory>
#include <string>

#include "app/GameScene.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefArray.h"
#include "scenes/AnswerRound.h"

namespace GameEvents {
struct SelectAnswer;
struct UseItem;
}  // namespace GameEvents

class KPComponent;
class KPLabelColor;
class LifeLayer;
class NumberLayer;
class PauseLayer;
class RoleSprite;
class UILayer;
namespace engine {
class Sprite;
}  // namespace engine

// The single-player question screen (scene 28): timed questions of a challenge or free game,
// three items, the pause panel, and in free mode the ready-go signal and the revive prompt. The
// game itself is an AnswerRound; this screen shows it and feeds it taps, ticks and replies.
class AnswerScene : public GameScene {
public:
    static AnswerScene* create(int sceneId);
    bool initScene(int sceneId) override;

    void timeTike(float dt);
    void setStop(bool stop);
    void onStop();
    void next();
    void onNextTimer(float dt);
    void jiesuanFree();

    void resetQuestion();
    void resetUI();
    void onButtonClicked(engine::Ref* component);

    void onFlowerClicked(engine::Ref* sender);
    void onShanLouClicked(engine::Ref* sender);
    bool isCanUseHongHua() const;
    void onUseItemEvent(const GameEvents::UseItem& answer);
    void onPause(engine::Ref* sender);
    void onGo(engine::Ref* sender);
    void onActionShowFinished();
    void onActionHideFinished();
    void onVoice(engine::Ref* sender);
    void onReturnMain(engine::Ref* sender);
    void onSelectAnswerEvent(const GameEvents::SelectAnswer& tap);

    // The revive prompt's buttons.
    bool sendRevive();
    void refuseRevive();

    const AnswerRound& getRound() const { return *round; }
    UILayer* getAnswerLayer() const { return getUILayer(); }
    UILayer* getPauseLayer() const { return pauseUILayer; }
    bool isFinished() const { return finished; }
    NumberLayer* getClockDisplay() const { return clockDisplay; }

    ~AnswerScene() override;

protected:
    AnswerScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    void endGame();
    void logEnd() const;
    void showClock(bool force);
    void showOptions();
    // Where the question's text may stand inside its board, from the label's corner.
    engine::Size questionRoom(KPLabelColor* text);
    void hideOneWrongOption();
    void closeRevive();
    void playEffect(const char* file) const;
    void figures(void (*act)(RoleSprite*));
    template <class T>
    T* pause(const std::string& name) const {
        return uifind::required<T>(pauseUILayer, name, "singleAnswerUI/pause.json");
    }

    std::unique_ptr<AnswerRound> round;
    UILayer* pauseUILayer = nullptr;  // a child
    bool finished = false;
    bool panelMoving = false;
    PauseLayer* pauseCover = nullptr;
    LifeLayer* revivePrompt = nullptr;
    bool reviveSent = false;
    int panelSlide = 200;
    // A settled question's move on that came while the game was paused: it runs on continue.
    bool nextWaiting = false;
    NumberLayer* clockDisplay = nullptr;
    int shownSeconds = -1;
    bool shownWarning = false;
    NumberLayer* scoreDisplay = nullptr;
    engine::RefPtr<engine::RefArray> marks = engine::RefArray::create();
    RoleSprite* playerFigure = nullptr;
    RoleSprite* teacherFigure = nullptr;
    KPComponent* clockBackground = nullptr;
    engine::Sprite* clockSprite = nullptr;
};
