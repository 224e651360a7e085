#pragma once

#include "gameComponet/ui/layer/GameUILayer.h"

class UILayer;

// The network-error box: a message that the link to the game server was lost and a confirm button.
// From its creation until the confirm the network-wait state is 10 (the game update then leaves
// the watchdog, the dispatch and the deferred release alone).
class NetWorkLayer : public GameUILayer {
public:
    static constexpr int kModalPriority = -6;
    static constexpr int kUIPriority = -7;
    static constexpr int kShowingState = 10;
    static constexpr const char* kFile = "systemPromptUI/systemPromptUI.json";
    static constexpr const char* kSheet = "system/neterror.plist";
    static constexpr const char* kMessage = "网络傲娇了…请稍后重试。";

    static NetWorkLayer* create(int sceneId);

    void onSureClicked(engine::Ref* sender);
    UILayer* getUILayer() const { return uiLayer; }
    // Boxes alive now (created and not yet destroyed).
    static int liveCount() { return live; }

private:
    NetWorkLayer() : GameUILayer(kModalPriority) { ++live; }
    // The last box to go without its confirm (its screen was destroyed under it) ends the wait, which
    // no one could end any more.
    ~NetWorkLayer() override;
    bool initBox(int sceneId);

    int sceneId = 0;
    UILayer* uiLayer = nullptr;  // a child
    static int live;
};
