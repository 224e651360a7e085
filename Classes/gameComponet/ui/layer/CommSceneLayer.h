#pragma once

#include "engine/scene/Layer.h"

namespace GameEvents {
struct FreeRankingList;
struct ItemReward;
struct ItemTip;
struct SomeOneFight;
}  // namespace GameEvents

// The popup host every screen holds (at zorder::kPopupHost): opens the incoming-challenge prompt, the item reward
// and item detail popups and the free-mode ranking window on their events, and the seven-day login
// reward panel when the hub map is built with today's reward untaken. It blocks no touch itself.
//
// The challenge, item-detail and ranking events have one listener: the host of the screen built
// last, or of the screen entered last, since a screen that comes back after a pop takes them back
// (the popped screen's host withdrew them as it went). Every live host hears the reward event.
class CommSceneLayer : public engine::Layer {
public:
    static CommSceneLayer* create(int sceneId);
    ~CommSceneLayer() override;

    void onEnter() override;

    void onFightEvent(const GameEvents::SomeOneFight& fight);
    void onRewardItemEvent(const GameEvents::ItemReward& reward);
    void onItemTipEvent(const GameEvents::ItemTip& tip);
    void onFreeRankingListEvent(const GameEvents::FreeRankingList& event);
    // Not bound to any event: the initialisation runs it.
    void onRewardLoginEvent(engine::Ref* payload);

private:
    CommSceneLayer() = default;
    bool initHost(int sceneId);
    void registerExclusiveEvents();

    int sceneId = 0;
};
