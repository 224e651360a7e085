#pragma once

#include <string>

#include "gameComponet/ui/layer/GameUILayer.h"
#include "net/ResponseCallBackInterface.h"

class KPButton;

// The bag's yes/no prompt: selling one unit of an item (inside its detail popup), or enlarging the
// bag by three slots at the price of those slots. The expansion waits here for the server's answer;
// its yes button sends once and stays shut until the answer or a time-out.
class promptBoxLayer : public GameUILayer, public ResponseCallBackInterface {
public:
    static constexpr int kSell = 0;
    static constexpr int kExpand = 1;
    // Seconds the expansion waits for its answer before the yes button opens again.
    static constexpr float kReplyTimeout = 10.f;

    static promptBoxLayer* create(int sceneId, const std::string& itemId, int slot, int mode);
    bool initLayer(int sceneId, const std::string& itemId, int slot, int mode);
    ~promptBoxLayer() override;

    void onYesButtonClicked(engine::Ref* sender);
    void onNoButtonClicked(engine::Ref* sender);
    void responseCallBack(Head* head, IMsgBody* body) override;

    bool isWaiting() const { return waiting; }

private:
    promptBoxLayer() : GameUILayer(-10) {}
    const ScreenDeclaration* declaration() const override;
    void close();
    void onReplyTimeout(float);

    int sceneId = 0;
    std::string itemId;
    int slot = 0;
    int mode = kSell;
    bool waiting = false;
    bool sent = false;
};
