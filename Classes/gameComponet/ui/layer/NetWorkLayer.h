#pragma once

#include "app/ZOrder.h"
#include "gameComponet/ui/layer/GameUILayer.h"

class UILayer;

// The network-error box: a message that the link to the game server was lost and a confirm button.
// From its creation until the confirm the network-wait state is 10 (the game update then leaves
// the watchdog, the dispatch and the deferred release alone).
class NetWorkLayer : public GameUILayer {
public:
    static constexpr int kModalPriority = touchprio::kNetworkBox;
    static constexpr int kUIPriority = touchprio::kNetworkBoxLayout;
    static constexpr int kShowingState = 10;
    static constexpr const char* kFile = "systemPromptUI/systemPromptUI.json";
    static constexpr const char* kMessage = "网络傲娇了…请稍后重试。";

    static NetWorkLayer* create(int sceneId);

    void onSureClicked(engine::Ref* sender);
    // Boxes alive now (created and not yet destroyed).
    static int liveCount() { return live; }

private:
    NetWorkLayer() : GameUILayer(kModalPriority) { ++live; }
    // The last box to go without its confirm (its screen was destroyed under it) ends the wait, which
    // no one could end any more.
    ~NetWorkLayer() override;
    bool initBox(int sceneId);
    const ScreenDeclaration* declaration() const override;

    int sceneId = 0;
    UILayer* uiLayer = nullptr;  // the declared layout
    static int live;
};
