#include "gameComponet/ui/layer/FreeRankBG.h"

#include "gameComponet/ui/layer/PromptLayout.h"
#include "service/Service.h"

FreeRankBG* FreeRankBG::create(int sceneId) {
    auto* window = new FreeRankBG();
    window->initWindow(sceneId);
    window->autorelease();
    return window;
}

FreeRankBG::~FreeRankBG() {
    Service::shareService()->unRegisterAllResponse(this);
}

bool FreeRankBG::initWindow(int sceneId) {
    init();
    PromptLayout::build(this, sceneId, getModalPriority() - 1, "自由模式排行榜正在整理中，下次再来看看吧！", this,
                        ENGINE_CALLFUNC_O(FreeRankBG::onConfirm), nullptr);
    return true;
}

void FreeRankBG::onConfirm(engine::Ref*) {
    removeFromParentAndCleanup(true);
}
