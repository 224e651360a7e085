#pragma once

#include "engine/base/RefPtr.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "gameComponet/ui/layer/ranking/RequestGate.h"
#include "net/ResponseCallBackInterface.h"

class KPButton;
class KPImageView;
class RankingRows;

// The free-mode ranking between the single-player mode chooser and a free-mode game: the whole
// server's and the friends' free-mode scores in two tabs, and the start button that checks the
// stamina before the question screen opens.
class FreeRankBG : public GameUILayer, public ResponseCallBackInterface {
public:
    static constexpr const char* kCacheKey = "CacheInfoQueryResponse";

    static FreeRankBG* create(int sceneId);
    bool initLayer(int sceneId);

    void onClose(engine::Ref* sender);
    void onStart(engine::Ref* sender);
    void onWorld(engine::Ref* sender);
    void onFriend(engine::Ref* sender);
    void releaseLayer();
    void responseCallBack(Head* head, IMsgBody* body) override;

    void gateTimer(float dt);
    RequestGate& getAddGate() { return addGate; }
    RequestGate& getTiliGate() { return tiliGate; }
    // The start button has asked for the question screen; further taps do nothing.
    bool isStarting() const { return starting; }

    int getSelectedTab() const { return selectedTab; }
    RankingRows* getWorldList() const { return worldList; }
    RankingRows* getFriendList() const { return friendList; }

private:
    FreeRankBG() : GameUILayer(touchprio::kWindowModal) {}
    ~FreeRankBG() override;
    const ScreenDeclaration* declaration() const override;
    void choose(int tab);

    int sceneId = 0;
    int selectedTab = 0;
    RankingRows* worldList = nullptr;
    RankingRows* friendList = nullptr;
    KPButton* worldButton = nullptr;
    KPButton* friendButton = nullptr;
    KPImageView* worldImage = nullptr;
    KPImageView* friendImage = nullptr;
    // Outlive the lists that each tab choice rebuilds.
    RequestGate addGate;
    RequestGate tiliGate;
    bool starting = false;
    // The buy-stamina prompt the start button opened, while it may still be up.
    engine::RefPtr<engine::Node> staminaPrompt;
};
