/*
 * Shows the first item of a reward list in a popup and tells the caller when the player confirms.
 * create stores the call-back before initLayer builds the declared layout, fills the label and
 * sets the item's picture over its frame. rewardText doubles as the lookup test: when it comes
 * back empty, no picture is sought and the popup opens without either. onConfirm calls back first
 * and then removes the popup.
 */
#include "gameComponet/ui/layer/ItemRewardTip.h"

#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "gameComponet/ui/layer/RewardRules.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"

const ScreenDeclaration* ItemRewardTip::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "systemPromptUI/useItemPromptUI.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.shade = 128;
        d.handlers = {released("confirmButton", &ItemRewardTip::onConfirm)};
        return d;
    }();
    return &declared;
}

ItemRewardTip* ItemRewardTip::create(int sceneId, const std::vector<std::string>& itemIds,
                                     const std::vector<int>& counts, engine::Ref* target,
                                     engine::SEL_CallFuncO selector) {
    auto* tip = new ItemRewardTip();
    tip->target = target;
    tip->selector = selector;
    return engine::autoreleasedIfInitialised(tip, tip->init() && tip->initLayer(sceneId, itemIds, counts));
}

// A found item gives at least "x" and a number, so an empty result can only mean that there is no
// id or no template for it. An item named "Potion" with a count of 3 gives "Potionx3".
std::string ItemRewardTip::rewardText(const std::vector<std::string>& itemIds, const std::vector<int>& counts) {
    if (itemIds.empty())
        return "";
    const PropTemplate* item = DateTemplate::shareDateTemplate()->findPropTemplateById(itemIds[0]);
    if (!item)
        return "";
    return item->name + "x" + std::to_string(rewardrules::countAt(counts, 0));
}

bool ItemRewardTip::initLayer(int sceneId, const std::vector<std::string>& itemIds, const std::vector<int>& counts) {
    buildDeclared(sceneId);
    const std::string text = rewardText(itemIds, counts);
    if (!text.empty()) {
        if (auto* label = findOptional<KPLabelColor>("promptLabel"))
            label->setText(text, 1);
        // Needs no null test: a non-empty text proves that the same id was found a moment ago.
        const PropTemplate* item = DateTemplate::shareDateTemplate()->findPropTemplateById(itemIds[0]);
        KPComponent* frame = findOptional<KPComponent>("itemImageBG");
        icon = KPImageView::createImageName("items/" + item->icon + ".png", sceneId, true);
        if (icon && frame && frame->getParent()) {
            // The icon becomes a sibling of the frame, so the frame's position holds for it
            // unchanged; one step up in z order puts it in front.
            icon->setPosition(frame->getPosition());
            frame->getParent()->addChild(icon, frame->getZOrder() + 1);
        }
    } else if (!itemIds.empty()) {
        engine::logWarning("item reward: no item %s", itemIds[0].c_str());
    }
    if (KPComponent* body = findOptional<KPComponent>("Panel")) {
        body->setScale(0.f);
        body->runAction(engine::ScaleTo::create(kPopSeconds, 1.f));
    }
    return true;
}

void ItemRewardTip::onConfirm(engine::Ref*) {
    const engine::RefPtr<ItemRewardTip> keep(this);  // the parent may hold the last reference
    if (target && selector)
        (target->*selector)(nullptr);
    removeFromParentAndCleanup(true);
}
