#pragma once

#include <string>

#include "gameComponet/ui/layer/GameUILayer.h"

class KPButton;
class KPImageView;
class KPLabel;
class PropTemplate;

// The purchase quantity prompt over an item page: picture, name and description of the good, a
// quantity chosen with the left and right buttons (at most 99 and at most what the purse pays
// for) and its total, and the purchase (kind 0, gold or diamonds) or exchange (kind 1, fragments).
class BuyPromptUI : public GameUILayer {
public:
    static BuyPromptUI* create(int sceneId, const std::string& goodId, int kind);
    bool initLayer(int sceneId, const std::string& goodId, int kind);

    void onClose(engine::Ref* sender);
    void onLeft(engine::Ref* sender);
    void onRight(engine::Ref* sender);
    void onBuy(engine::Ref* sender);
    void setGold();

    int getQuantity() const { return quantity; }
    int getMost() const { return most; }

private:
    BuyPromptUI() : GameUILayer(touchprio::kOverlay) {}
    const ScreenDeclaration* declaration() const override;
    int unitPrice() const;

    int sceneId = 0;
    const PropTemplate* good = nullptr;
    std::string goodId;
    int quantity = 1;
    int most = 0;
    int kind = 0;
    bool sent = false;
    KPLabel* quantityLabel = nullptr;
    KPImageView* currencyIcon = nullptr;
    KPLabel* totalLabel = nullptr;
    KPButton* buyButton = nullptr;
};
