#pragma once

#include "gameComponet/ui/layer/GameUILayer.h"
#include "net/ResponseCallBackInterface.h"

// The seven-day login reward panel, opened by the popup host when the hub map is built and today's
// reward is not taken. So far a message window with a confirm button: the days and the claim request
// come with the rewards screens.
class ContinuousLoginLayer : public GameUILayer, public ResponseCallBackInterface {
public:
    static ContinuousLoginLayer* create(int sceneId);
    void onConfirm(engine::Ref* sender);

private:
    ContinuousLoginLayer() = default;
    ~ContinuousLoginLayer() override;
};
