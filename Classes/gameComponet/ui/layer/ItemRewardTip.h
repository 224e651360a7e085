#pragma once

#include <string>
#include <vector>

#include "engine/base/Selectors.h"
#include "gameComponet/ui/layer/GameUILayer.h"

// The item reward popup: the items won and their counts; its confirm button calls the caller back
// (with no object) and closes the popup.
class ItemRewardTip : public GameUILayer {
public:
    static ItemRewardTip* create(int sceneId, const std::vector<std::string>& itemIds,
                                 const std::vector<int>& counts, engine::Ref* target,
                                 engine::SEL_CallFuncO selector);
    void onConfirm(engine::Ref* sender);

    // "获得奖励：" and each item's name (its id when the table has no such item) with "×" count.
    static std::string rewardText(const std::vector<std::string>& itemIds, const std::vector<int>& counts);

private:
    ItemRewardTip() = default;

    engine::Ref* target = nullptr;  // not retained, as every call-back of the event bus
    engine::SEL_CallFuncO selector = nullptr;
};
