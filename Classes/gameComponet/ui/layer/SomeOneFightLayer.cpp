#include "gameComponet/ui/layer/SomeOneFightLayer.h"

#include "gameComponet/ui/layer/PromptLayout.h"

SomeOneFightLayer* SomeOneFightLayer::create(int sceneId, const std::string& roleId, const std::string& name,
                                             int roleType, int value) {
    auto* prompt = new SomeOneFightLayer();
    prompt->init();
    prompt->roleId = roleId;
    prompt->challengerName = name;
    prompt->roleType = roleType;
    prompt->value = value;
    PromptLayout::build(prompt, sceneId, prompt->getModalPriority() - 1, "[" + name + "]向你发起挑战！", prompt,
                        ENGINE_CALLFUNC_O(SomeOneFightLayer::onConfirm), nullptr);
    prompt->autorelease();
    return prompt;
}

void SomeOneFightLayer::onConfirm(engine::Ref*) {
    removeFromParentAndCleanup(true);
}
