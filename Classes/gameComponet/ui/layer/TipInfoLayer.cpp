#include "gameComponet/ui/layer/TipInfoLayer.h"

#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/PromptLayout.h"

TipInfoLayer* TipInfoLayer::create(int sceneId, const std::string& itemId) {
    auto* tip = new TipInfoLayer();
    tip->init();
    tip->itemId = itemId;
    PromptLayout::build(tip, sceneId, tip->getModalPriority() - 1, detailText(itemId), tip,
                        ENGINE_CALLFUNC_O(TipInfoLayer::onConfirm), nullptr);
    tip->autorelease();
    return tip;
}

std::string TipInfoLayer::detailText(const std::string& itemId) {
    const PropTemplate* item = DateTemplate::shareDateTemplate()->findPropTemplateById(itemId);
    if (!item) {
        engine::log("item detail: no item %s", itemId.c_str());
        return "没有找到这个物品。";
    }
    return item->name + "：" + item->description;
}

void TipInfoLayer::onConfirm(engine::Ref*) {
    removeFromParentAndCleanup(true);
}
