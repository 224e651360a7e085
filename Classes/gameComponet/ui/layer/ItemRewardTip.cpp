#include "gameComponet/ui/layer/ItemRewardTip.h"
#include "engine/base/RefPtr.h"

#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "gameComponet/ui/layer/PromptLayout.h"

ItemRewardTip* ItemRewardTip::create(int sceneId, const std::vector<std::string>& itemIds,
                                     const std::vector<int>& counts, engine::Ref* target,
                                     engine::SEL_CallFuncO selector) {
    auto* tip = new ItemRewardTip();
    tip->init();
    tip->target = target;
    tip->selector = selector;
    PromptLayout::build(tip, sceneId, tip->getModalPriority() - 1, rewardText(itemIds, counts), tip,
                        ENGINE_CALLFUNC_O(ItemRewardTip::onConfirm), nullptr);
    tip->autorelease();
    return tip;
}

std::string ItemRewardTip::rewardText(const std::vector<std::string>& itemIds, const std::vector<int>& counts) {
    std::string text = "获得奖励：";
    for (std::size_t i = 0; i < itemIds.size(); ++i) {
        const PropTemplate* item = DateTemplate::shareDateTemplate()->findPropTemplateById(itemIds[i]);
        if (i > 0)
            text += "，";
        text += item ? item->name : itemIds[i];
        text += "×" + std::to_string(i < counts.size() ? counts[i] : 1);
    }
    return text;
}

void ItemRewardTip::onConfirm(engine::Ref*) {
    const engine::RefPtr<ItemRewardTip> keep(this);  // the parent may hold the last reference
    if (target && selector)
        (target->*selector)(nullptr);
    removeFromParentAndCleanup(true);
}
