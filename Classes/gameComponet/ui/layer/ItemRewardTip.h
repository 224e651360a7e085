#pragma once

#include <string>
#include <vector>

#include "engine/base/Selectors.h"
#include "gameComponet/ui/layer/GameUILayer.h"

class KPImageView;

// The item reward popup: the first item won with its count; its confirm button calls the caller
// back (with no object) and closes the popup.
class ItemRewardTip : public GameUILayer {
public:
    static constexpr float kPopSeconds = 0.2f;

    static ItemRewardTip* create(int sceneId, const std::vector<std::string>& itemIds,
                                 const std::vector<int>& counts, engine::Ref* target,
                                 engine::SEL_CallFuncO selector);
    bool initLayer(int sceneId, const std::vector<std::string>& itemIds, const std::vector<int>& counts);
    void onConfirm(engine::Ref* sender);

    // The first item's name, "x" and its count (1 when the count list is shorter); "" when there is
    // no item or the tables lack it.
    static std::string rewardText(const std::vector<std::string>& itemIds, const std::vector<int>& counts);
    KPImageView* getIcon() const { return icon; }

private:
    ItemRewardTip() = default;
    const ScreenDeclaration* declaration() const override;

    engine::Ref* target = nullptr;  // not retained, as every call-back of the event bus
    engine::SEL_CallFuncO selector = nullptr;
    KPImageView* icon = nullptr;
};
