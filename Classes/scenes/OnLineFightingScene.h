#pragma once

#include <memory>
#include <string>

#include "app/GameScene.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "gameComponet/sprite/EraserSprite.h"
#include "gameComponet/ui/layer/EffectBingBaoLayer.h"
#include "scenes/DuelRound.h"

namespace GameEvents {
struct UseItem;
struct LoadClose;
}  // namespace GameEvents

class KPComponent;
struct GameMultiCancelItemNotify;
struct GameMultiPushNotify;
struct GameMultiResultNotify;
struct GameMultiUseItemNotify;

// The duel screen (scene 34): ten questions against a rival on a 20-second clock, the rival's
// answers shown at the rival's own time, items thrown at each other and both figures' speech
// bubbles. The duel itself is a DuelRound; this screen shows it and feeds it taps, ticks and
// the server's messages. The server's result puts the result layer over the screen.
class OnLineFightingScene : public GameScene, public DuelLink {
public:
    static constexpr int kResultZOrder = 100;
    static constexpr int kEffectZOrder = 100;
    static constexpr int kTouchPriority = -11;

    static OnLineFightingScene* create(int sceneId);
    bool initScene(int sceneId) override;

    // The pieces the duel scene makes of the cached challenge.
    static const GameMultiAnswerNotify* acceptedChallenge();
    std::string getFigherName() const { return rivalName; }
    int getFighterType() const { return rivalType; }
    std::string getFighterUID() const { return rivalId; }

    void onAButtonClicked(engine::Ref* sender);
    void onBButtonClicked(engine::Ref* sender);
    void onCButtonClicked(engine::Ref* sender);
    void onDButtonClicked(engine::Ref* sender);
    void onEButtonClicked(engine::Ref* sender);
    void checkAnswer(int slot, int answerNo);

    void updateLogic(float dt);
    void onNpcFighterTimer(float dt);
    void onShowResult(float dt);
    void cdTimer(float dt);
    void onSkillTimer(float dt);
    void snowCancelTimer(float dt);
    void wuzeiCancelTimer(float dt);
    void wuzeiTimer(float dt);

    void onHongHuaUsed(engine::Ref* sender);
    void onSnowUsed(engine::Ref* sender);
    void onWuZeiUsed(engine::Ref* sender);
    void onUseItemEvent(const GameEvents::UseItem& reply);
    void onLoadClose(const GameEvents::LoadClose& event);
    bool isCanUseHongHua() const;

    void onRivalAnswer(GameMultiPushNotify& notify);
    void onResult(GameMultiResultNotify& notify);
    void onItemHit(GameMultiUseItemNotify& notify);
    void onItemCancelled(GameMultiCancelItemNotify& notify);

    void speakTip(int kind, bool mine, int roleType);
    void onMyTipFinished();
    void onFighterTipFinished();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // DuelLink: the duel's messages go out through Service.
    void sendAnswer(int isEnd, const std::string& questionId, int answerNo, int type, int seconds) override;
    void sendSettlement() override;
    void sendCancel(const std::string& itemId) override;
    void sendUseItem(const std::string& itemId, int slot) override;

    // Where the duel's messages go instead of the server (tests); null: the server.
    void setOutbox(DuelLink* other) { outbox = other; }
    const DuelRound& getRound() const { return *round; }
    KPComponent* findKPButtonByIndex(int answerNo, bool picture) const;
    // The versus overlay clears it on a duel it replaces, so the new duel's challenge survives.
    void setCacheMark(bool mark) { cacheMark = mark; }
    EffectBingBaoLayer* getIce() const { return ice; }
    EraserSprite* getInk() const { return ink; }
    engine::Sprite* getFrozenMarker() const { return frozenMarker; }
    engine::Sprite* getInkMarker() const { return inkMarker; }
    engine::Node* getResultLayer() const { return resultLayer; }
    bool isMyTipShowing() const { return myTipShowing; }
    bool isFighterTipShowing() const { return fighterTipShowing; }
    // Puts a rival's throw over the player at once (the end of its animation), as tests and the
    // screenshot programs need it without waiting.
    void landSnowball();
    void landInk();
    // The player's own throws, as their animation ends.
    void onThrowSnowFinished(engine::Node* sprite);
    void onPenMoFinished(engine::Node* sprite);
    void onBeThrowSnowFinished(engine::Node* sprite);
    void onPenMo2Finished(engine::Node* sprite);
    void onJiaFenActionFinished(engine::Node* sprite);

    ~OnLineFightingScene() override;

protected:
    OnLineFightingScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    void resetQuestion();
    void resetUI();
    void clearNodes();
    void markChoice(int answerNo, bool right, bool withEffect);
    void showScoreGain(bool mine);
    void showGlow(const char* where);
    void showOptionsAgain();
    void setCdLook(bool cooling);
    void playThrow(const std::string& itemId);
    void endEffects();
    void leaveWithoutResult();
    void leaveDuel();
    void removeTransient(engine::Node* node);
    engine::Sprite* playOnce(const std::string& prefix, int first, int last, const std::string& at,
                             engine::SEL_CallFuncN done);
    int visibleOptions() const;
    bool isPicture() const;

    std::unique_ptr<DuelRound> round;
    std::string rivalName, rivalId;
    int rivalType = 1;
    bool cacheMark = true;
    engine::RefPtr<engine::RefArray> transientNodes = engine::RefArray::create();
    bool myTipShowing = false;
    bool fighterTipShowing = false;
    std::string lastItemId;
    engine::RefPtr<EffectBingBaoLayer> ice;  // children while shown
    engine::RefPtr<EraserSprite> ink;
    engine::RefPtr<engine::Sprite> frozenMarker;
    engine::RefPtr<engine::Sprite> inkMarker;
    float frozenAge = 0.f;
    float inkMarkerAge = 0.f;
    engine::RefPtr<engine::Node> cdSnow;  // progress timers while the cooldown runs
    engine::RefPtr<engine::Node> cdWuzei;
    engine::RefPtr<engine::Node> resultLayer;
    bool touchRegistered = false;
    bool left = false;
    DuelLink* outbox = nullptr;
    // The result layer over the duel (null when it cannot be built).
    engine::Node* createResultLayer();
    void onResultWithoutLayer(float dt);
};
