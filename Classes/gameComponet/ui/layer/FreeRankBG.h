#pragma once

#include "gameComponet/ui/layer/GameUILayer.h"
#include "net/ResponseCallBackInterface.h"

// The free-mode ranking window, opened by the popup host on "FREE_RANKING_LIST_EvVENT". So far a
// message window with a confirm button: the list itself comes with the social screens.
class FreeRankBG : public GameUILayer, public ResponseCallBackInterface {
public:
    static FreeRankBG* create(int sceneId);
    void onConfirm(engine::Ref* sender);

private:
    FreeRankBG() = default;
    ~FreeRankBG() override;
    bool initWindow(int sceneId);
};
