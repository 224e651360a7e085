#pragma once

#include "app/ZOrder.h"
#include <string>

#include "gameComponet/ui/layer/GameUILayer.h"
#include "net/ResponseCallBackInterface.h"

class UILayer;

// The modal message prompt over a dimmed screen: the message and a confirm button that closes it.
// Its UI layer (-8) sees each touch first; the prompt's own delegate (-5) then swallows it.
class FullPrompt : public GameUILayer, public ResponseCallBackInterface {
public:
    static constexpr int kModalPriority = touchprio::kDetailsLayout;
    static constexpr int kUIPriority = touchprio::kPromptLayout;

    static FullPrompt* create(int sceneId, const std::string& message);

    void onConfirm(engine::Ref* sender);
    UILayer* getUILayer() const { return uiLayer; }

private:
    FullPrompt() : GameUILayer(kModalPriority) {}
    bool initPrompt(int sceneId, const std::string& message);

    int sceneId = 0;
    UILayer* uiLayer = nullptr;            // a child
    engine::Node* background = nullptr;    // a child, holding the dimming cover
};
