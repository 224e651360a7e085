#pragma once

#include <string>

#include "engine/base/Selectors.h"

namespace engine {
class Node;
}
class UILayer;

// The message window of "friendRoom/prompt.json" (its sheets as the pack lists them, registered
// for the scene): a dimming cover of the window's size in `background` (a child of `window`), the
// window's UI layer (priority `uiPriority`, not swallowing) above it, the message in its rich label
// "Label_2" and "confirmButton" bound to `onConfirm` of `target`. The message prompt and the small
// popups of the other screens share it.
struct PromptLayout {
    static constexpr const char* kFile = "friendRoom/prompt.json";

    static UILayer* build(engine::Node* window, int sceneId, int uiPriority, const std::string& message,
                          engine::Ref* target, engine::SEL_CallFuncO onConfirm, engine::Node** background);
};
