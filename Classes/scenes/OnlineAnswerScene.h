#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"

namespace GameEvents {
struct OnlineInfo;
struct OnlineShowTip;
struct OnlineRemoveTip;
struct FighterPlayer;
struct FriendChanged;
struct FighterReject;
}  // namespace GameEvents
namespace engine {
class Sprite;
}
class KPComponent;
class KPScrollView;
class ScreenParts;
struct ErrorNotify;
struct OrderQueryResponse;
struct LobbyRow;

// The arena lobby (scene 2): the player's figure, the duel ranking and the friends as an accordion
// list with each player's online state, and the random-match button. A row opens the challenge
// confirmation; the answers arrive through the scene base's challenge events.
class OnlineAnswerScene : public GameScene {
public:
    static OnlineAnswerScene* create(int sceneId);
    bool initScene(int sceneId) override;
    ~OnlineAnswerScene() override;

    void onEnter() override;
    void onExit() override;

    void changeTab(int tab);
    void onReturn(engine::Ref* sender);
    void onPaiHangBangClicked(engine::Ref* sender);
    void onFriendClicked(engine::Ref* sender);
    void onRandomClicked(engine::Ref* sender);
    void onPlayerClicked(engine::Ref* sender);
    void onPressed(engine::Ref* sender);
    void onScroll(engine::Ref* sender);

    void onFriendChanged(const GameEvents::FriendChanged&);
    void onOnlineEvent(const GameEvents::OnlineInfo& info);
    void onShowTipEvent(const GameEvents::OnlineShowTip& tip);
    void onRemoveShowTipEvent(const GameEvents::OnlineRemoveTip& tip);
    void onFighterEventFinished(const GameEvents::FighterPlayer& player);
    void onFighterRejectEvent(const GameEvents::FighterReject&);
    void onRankingReply(OrderQueryResponse& reply);
    void onServerRefused(ErrorNotify& notify);
    void onChallengeUnanswered(float dt);
    // Back to idle: the button and the hint showing, no pictures or animations of a pending duel.
    void reset();

    // A cached ranking row says this player is online.
    static bool checkRankUserIsOnline(const std::string& roleId);
    // One challenge at a time: a challenge or a random match is waiting for its answer.
    bool isBusy() const { return waiting || matching; }
    // Counted by the confirmation window when it sends a challenge.
    void addPendingChallenge() { ++pendingChallenges; }

    int getCurrentTab() const { return currentTab; }
    int getPendingChallenges() const { return pendingChallenges; }
    bool isMatching() const { return matching; }
    bool isWaiting() const { return waiting; }
    engine::RefArray* getRows() const { return rowNodes.get(); }
    engine::Sprite* getWaitAnimation() const { return waitAnimation; }
    engine::Sprite* getRivalPicture() const { return rivalPicture; }
    engine::Sprite* getRandomTip() const { return randomTip; }
    engine::Node* getRankWait() const { return rankWait.get(); }
    UILayer* getRankLayer() const;

    static constexpr const char* kMatching = "正在随机筛选!";
    static constexpr const char* kNotYourself = "不能挑战自己!";
    static constexpr const char* kOffline = "亲不在线，下次再来挑战";
    static constexpr const char* kOnePending = "正在等待对方回应!";
    static constexpr const char* kNoAnswer = "对方没有回应";
    // The challenged player's prompt answers by itself after 10 s; an answer that has not come
    // after this long never will.
    static constexpr int kChallengeWaitSeconds = 20;

protected:
    OnlineAnswerScene();
    const ScreenDeclaration* declaration() const override;

private:
    void clear();
    void buildRows(const std::vector<LobbyRow>& rows);
    void resetRandUI();
    void resetFriendUI();
    void addDengDaiZhong();
    void addPiPeiZhong();
    void addRandomRole();
    void removeWaitAnimation();
    void removeRivalPicture();
    void showGriddle(bool shown);
    engine::Vec2 animationPoint() const;

    std::unique_ptr<ScreenParts> rankParts;
    engine::RefPtr<KPComponent> rankingPanel;
    engine::RefPtr<KPComponent> myFriendPanel;
    engine::RefPtr<KPScrollView> scrollView;
    int currentTab = 0;
    engine::Vec2 tabStep;
    int pendingChallenges = 0;
    engine::RefPtr<engine::RefArray> rowNodes = engine::RefArray::create();
    bool listScrolled = false;
    bool matching = false;
    bool waiting = false;
    engine::RefPtr<engine::Sprite> waitAnimation;  // a child of the lobby while set
    engine::RefPtr<engine::Sprite> rivalPicture;   // a child of "rolePanelRight" while set
    engine::RefPtr<engine::Sprite> randomTip;      // a child of the parent of "prompt"
    engine::RefPtr<engine::Node> rankWait;    // made at most once; a child of the lobby until closed
    bool leaving = false;
};
