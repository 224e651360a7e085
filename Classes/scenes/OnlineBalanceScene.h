#pragma once

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"

// One label counting up to its target by a step a tick.
class BalanceObj : public engine::Ref {
public:
    static BalanceObj* create(KPLabel* label, int target, int step);
    bool init(KPLabel* label, int target, int step);
    // One tick: the count grows by the step and ends exactly on the target.
    void tick();

    engine::RefPtr<KPLabel> label;
    int current = 0;
    int target = 0;
    int step = 0;
    int state = 0;  // 0 while counting, -1 when finished
};

// The outcome of an online duel, laid over the duel screen when its result arrives: the banner of
// the win, loss or draw, the duel points and the gold counting up, up to three rewards, and the
// buttons to ask the rival for friendship and to leave (which pops the duel).
class OnlineBalanceScene : public GameScene {
public:
    static OnlineBalanceScene* create(int sceneId);
    bool initScene(int sceneId) override;
    ~OnlineBalanceScene() override;

    void onEnter() override;
    void onExit() override;

    void updateTimer(float dt);
    void onAddFriendClicked(engine::Ref* sender);
    void onConfirmClicked(engine::Ref* sender);
    void onItemClicked(engine::Ref* sender);

    // What was read of the result (1 win, -1 loss, 0 draw; 2 when none was cached).
    int getResult() const { return result; }
    // The item ids shown, slot by slot as they were filled.
    const std::vector<std::string>& getShownItems() const { return shownItems; }
    engine::RefArray* getCountUps() const { return countUps.get(); }
    bool isLeaving() const { return leaving; }

    static constexpr const char* kAlreadyFriend = "已经是好友";
    static constexpr const char* kRequestSent = "申请好友成功，等待对方确认.";
    static constexpr const char* kFriendsFull = "好友数量已达上限";

protected:
    OnlineBalanceScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    void showBanner();
    void showRewards(const std::vector<std::string>& rewards);
    void countUp(const char* name, int target);
    void leave();

    engine::RefPtr<engine::RefArray> countUps = engine::RefArray::create();
    std::vector<std::string> shownItems;
    int result = 2;
    bool leaving = false;
};
