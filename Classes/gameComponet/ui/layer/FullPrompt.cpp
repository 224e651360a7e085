/*
 * Shows a message prompt by letting PromptLayout build the layout onto this layer, with onConfirm
 * as the handler that removes the prompt from its parent.
 */
#include "gameComponet/ui/layer/FullPrompt.h"

#include "gameComponet/ui/layer/PromptLayout.h"

FullPrompt* FullPrompt::create(int sceneId, const std::string& message) {
    auto* prompt = new FullPrompt();
    return engine::autoreleasedIfInitialised(prompt, prompt->initPrompt(sceneId, message));
}

bool FullPrompt::initPrompt(int id, const std::string& message) {
    // The base layer must be initialised before the layout is built onto it; a failure here makes
    // create give up the prompt.
    if (!init())
        return false;
    sceneId = id;
    uiLayer = PromptLayout::build(this, sceneId, kUIPriority, message, this,
                                  ENGINE_CALLFUNC_O(FullPrompt::onConfirm), &background);
    return true;
}

void FullPrompt::onConfirm(engine::Ref*) {
    removeFromParentAndCleanup(true);
}
