#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "gameComponet/ui/layer/ranking/RequestGate.h"
#include "net/ResponseCallBackInterface.h"

class KPButton;
class KPComponent;
class KPImageView;
class KPLabel;
class RankingRows;

// The ranking window over the hub: the duel, achievement and answer scores, each among the whole
// server (the rows the server sent, kept for the run) and among the player's friends (computed
// here), with the player's own head and own place.
class Ranking : public GameUILayer, public ResponseCallBackInterface {
public:
    static Ranking* create(int sceneId);
    bool initLayer(int sceneId);

    void onClose(engine::Ref* sender);
    void onFight(engine::Ref* sender);
    void onAchievement(engine::Ref* sender);
    void onAnswer(engine::Ref* sender);
    void onFriend(engine::Ref* sender);
    void onFreindChanged(engine::Ref* sender);
    void responseCallBack(Head* head, IMsgBody* body) override;

    void setButtonState();
    void changeMyRanking(const std::string& text);
    void friendRanking();
    void resetUI(int unused = 0);
    void resetTimer(float dt);
    // The rebuild a reply asks for, 0.02 s after it.
    void rebuildTimer(float) { resetUI(); }

    void gateTimer(float dt);
    RequestGate& getAddGate() { return addGate; }

    int getKind() const { return kind; }
    RankingRows* getCurrentList() const { return currentList; }
    std::string getPlaceText() const;

private:
    Ranking() : GameUILayer(touchprio::kWindowModal) {}
    ~Ranking() override;
    const ScreenDeclaration* declaration() const override;
    void chooseWorld(int chosen);
    void layoutTabs(int chosen);

    int sceneId = 0;
    int kind = 0;
    RankingRows* currentList = nullptr;
    bool firstFriends = true;
    KPButton* fightButton = nullptr;
    KPButton* cjButton = nullptr;
    KPButton* answerButton = nullptr;
    KPButton* friendButton = nullptr;
    KPComponent* friendPanel = nullptr;
    KPImageView* fightImage = nullptr;
    KPImageView* cjImage = nullptr;
    KPImageView* answerImage = nullptr;
    KPLabel* placeLabel = nullptr;
    engine::Vec2 posF, posC, posA, posP;
    // Outlives the lists: a friend asked for from one list is still asked for in the next.
    RequestGate addGate;
};
