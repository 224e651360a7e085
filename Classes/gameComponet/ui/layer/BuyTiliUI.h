#pragma once

#include "app/GameEvents.h"
#include "engine/base/RefPtr.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "net/ResponseCallBackInterface.h"

class KPButton;
class KPLabel;
class ZymsTemplate;

// The buy-stamina prompt: one purchase of stamina at the price of the next purchase (from the
// third purchase on, the third price). Too few diamonds hand over to DiamondPrompt; the server's
// role push closes it; a refusal (the server's error push) or a lost link ends the wait at once.
class BuyTiliUI : public GameUILayer, public ResponseCallBackInterface {
public:
    // A purchase that no push answers lets the button send again after this long.
    static constexpr float kPurchaseTimeout = 8.f;

    static BuyTiliUI* create(int sceneId);
    bool initLayer(int sceneId);

    void onClose(engine::Ref* sender);
    void onBuy(engine::Ref* sender);

    // The price row the prompt charges; null when the price table has no row for the purchase.
    const ZymsTemplate* getPriceRow() const { return priceRow; }
    bool isWaiting() const { return waiting; }
    void responseCallBack(Head* head, IMsgBody* body) override;

private:
    BuyTiliUI() : GameUILayer(touchprio::kOverlay) {}
    ~BuyTiliUI() override;
    const ScreenDeclaration* declaration() const override;
    void onRoleInfo(const GameEvents::RoleInfoFlush& event);
    void onPurchaseTimeout(float elapsed);
    void onLinkLost(const GameEvents::NetworkError& event);
    void endWait();

    int sceneId = 0;
    const ZymsTemplate* priceRow = nullptr;
    KPLabel* priceLabel = nullptr;
    engine::RefPtr<engine::Node> overlay;  // while the purchase waits
    bool waiting = false;
};

// Not enough diamonds: leads to the shop's diamond tab.
class DiamondPrompt : public GameUILayer {
public:
    static DiamondPrompt* create(int sceneId);
    bool initLayer(int sceneId);

    void onClose(engine::Ref* sender);
    void onConfirm(engine::Ref* sender);

private:
    DiamondPrompt() : GameUILayer(touchprio::kOverlay) {}
    const ScreenDeclaration* declaration() const override;

    int sceneId = 0;
};
