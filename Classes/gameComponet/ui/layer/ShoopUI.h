#pragma once

#include <string>

#include "app/GameEvents.h"
#include "engine/base/RefPtr.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "net/ResponseCallBackInterface.h"

class KPButton;
class KPComponent;
class KPLabel;
class KPPanel;

// The shop: five tabs over one goods page at a time, the purse (gold and diamonds, or fragments on
// the exchange tab) and a busy overlay while a purchase is on its way. A guest has no account to
// charge: the diamond tab is refused, as are purchases on the other tabs (BuyPromptUI).
// A refusal comes as the server's error push, which ends the wait at once.
class ShoopUI : public GameUILayer, public ResponseCallBackInterface {
public:
    enum Tab { kNoTab = 0, kAllGoods = 1, kConsumables = 2, kEquipment = 3, kDiamonds = 4, kExchange = 5 };
    // A purchase that no push answers stops blocking the next one after this long.
    static constexpr float kPurchaseTimeout = 8.f;

    // Start tab 0 opens the all-goods tab, 1 the consumables, 2 the diamonds; others none.
    static ShoopUI* create(int sceneId, int startTab);
    bool initLayer(int sceneId, int startTab);

    void onAllCommodity(engine::Ref* sender);
    void onConsumables(engine::Ref* sender);
    void onEquip(engine::Ref* sender);
    void onCrystal(engine::Ref* sender);
    void onExchange(engine::Ref* sender);
    void onClose(engine::Ref* sender);

    void setButtonState();
    void setLabelState();
    void setNormalLabel();
    void setExchangeLabel();

    int currentTab() const { return tab; }
    engine::Node* currentPage() const { return tab >= 1 && tab <= 5 ? pages[tab - 1] : nullptr; }
    // A purchase was sent and neither its push nor its time-out has come yet.
    bool isBusy() const { return busy; }
    LoadLayer* busyOverlay() const { return overlay.get(); }
    void responseCallBack(Head* head, IMsgBody* body) override;

private:
    ShoopUI() = default;
    ~ShoopUI() override;
    const ScreenDeclaration* declaration() const override;

    void openTab(int newTab, engine::Ref* sender);
    void onRoleInfoChanged(const GameEvents::RoleInfoFlush& event);
    void onSPInfoChanged(const GameEvents::ItemInfoFlush& event);
    void onLoadLyer(const GameEvents::ShopBuy& event);
    void onLinkLost(const GameEvents::NetworkError& event);
    void onPurchaseTimeout(float elapsed);
    void endWait();

    int sceneId = 0;
    int tab = kNoTab;
    KPButton* tabs[5] = {};
    engine::Node* pages[5] = {};  // owned by the child list
    KPPanel* normalPanel = nullptr;
    KPPanel* exchangePanel = nullptr;
    KPLabel* goldLabel = nullptr;
    KPLabel* diamondLabel = nullptr;
    KPComponent* diamondIcon = nullptr;
    KPLabel* exchangeLabel = nullptr;
    engine::RefPtr<LoadLayer> overlay;  // while a purchase waits
    bool busy = false;
};
