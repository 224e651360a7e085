#include "gameComponet/ui/layer/ContinuousLoginLayer.h"

#include "gameComponet/ui/layer/PromptLayout.h"
#include "service/Service.h"

ContinuousLoginLayer* ContinuousLoginLayer::create(int sceneId) {
    auto* panel = new ContinuousLoginLayer();
    panel->init();
    PromptLayout::build(panel, sceneId, panel->getModalPriority() - 1, "连续登录奖励：今天的奖励还没有领取哦！", panel,
                        ENGINE_CALLFUNC_O(ContinuousLoginLayer::onConfirm), nullptr);
    panel->autorelease();
    return panel;
}

ContinuousLoginLayer::~ContinuousLoginLayer() {
    Service::shareService()->unRegisterAllResponse(this);
}

void ContinuousLoginLayer::onConfirm(engine::Ref*) {
    removeFromParentAndCleanup(true);
}
