#pragma once

#include <string>
#include <vector>

#include "app/GameEvents.h"
#include "gameComponet/ui/layer/GameUILayer.h"

class KPComponent;
class KPScrollView;
class PropTemplate;
struct ShopGood;

// One tab's list of the shop: four cells to a row in a scroll list, built once shortly after the
// page opens. A press that ends a drag of the list opens nothing.
class ShopPage : public GameUILayer {
public:
    static constexpr float kBuildDelay = 0.02f;

    bool initLayer(int sceneId);
    void resetUI(float elapsed = 0.f);
    void onScrollMoved(engine::Ref* sender);
    void onScrollEnd(engine::Ref* sender);
    void onReadClicked(engine::Ref* sender);

    // The rows built (each a clone of the row template); empty until the list is built.
    const std::vector<KPComponent*>& getRows() const { return rows; }
    bool isScrolling() const { return scrolling; }

protected:
    ShopPage() = default;
    const ScreenDeclaration* declaration() const override;

    // How many cells the list has, and filling one (its panel already named and bound).
    virtual std::size_t cellCount() = 0;
    virtual std::string cellId(std::size_t index) = 0;
    virtual void fillCell(KPComponent* cell, const std::string& prefix, std::size_t index) = 0;
    virtual void onCellTapped(const std::string& id) = 0;

    int sceneId = 0;

private:
    KPScrollView* scroll = nullptr;
    KPComponent* rowTemplate = nullptr;
    std::vector<KPComponent*> rows;
    bool scrolling = false;
};

// The item pages: goods from the item table, sorted by their shop order; a tap opens the quantity
// prompt for the good.
class GoodsPage : public ShopPage {
public:
    const std::vector<PropTemplate*>& getGoods() const { return goods; }

protected:
    GoodsPage(int kind) : kind(kind) {}
    virtual std::vector<PropTemplate*> listed() const = 0;
    std::size_t cellCount() override;
    std::string cellId(std::size_t index) override;
    void fillCell(KPComponent* cell, const std::string& prefix, std::size_t index) override;
    void onCellTapped(const std::string& id) override;

private:
    const int kind;
    std::vector<PropTemplate*> goods;
};

class AllCommodity : public GoodsPage {
public:
    static AllCommodity* create(int sceneId);

private:
    AllCommodity() : GoodsPage(0) {}
    std::vector<PropTemplate*> listed() const override;
};

class Consumables : public GoodsPage {
public:
    static Consumables* create(int sceneId);

private:
    Consumables() : GoodsPage(0) {}
    std::vector<PropTemplate*> listed() const override;
};

class Equip : public GoodsPage {
public:
    static Equip* create(int sceneId);

private:
    Equip() : GoodsPage(0) {}
    std::vector<PropTemplate*> listed() const override;
};

class Exchange : public GoodsPage {
public:
    static Exchange* create(int sceneId);

private:
    Exchange() : GoodsPage(1) {}
    std::vector<PropTemplate*> listed() const override;
};

// The diamond packages of the shop list, cheapest first; a tap hands the package to the payment
// bridge. One payment at a time: taps while one is on its way start nothing.
class Crystal : public ShopPage {
public:
    // A payment the server never confirms stops blocking the next after this long.
    static constexpr float kPaymentTimeout = 30.f;

    static Crystal* create(int sceneId);
    bool isPaying() const { return paying; }
    // The package ids in the order listed.
    const std::vector<std::string>& getPackageIds() const { return packageIds; }

private:
    Crystal() = default;
    ~Crystal() override;
    std::size_t cellCount() override;
    std::string cellId(std::size_t index) override;
    void fillCell(KPComponent* cell, const std::string& prefix, std::size_t index) override;
    void onCellTapped(const std::string& id) override;
    void onPaymentTimeout(float elapsed);
    void onRoleInfo(const GameEvents::RoleInfoFlush& event);

    // Only while the list is built: the cached reply owns them and may be replaced later.
    std::vector<ShopGood*> packages;
    std::vector<std::string> packageIds;
    bool paying = false;
    int pictures = 0;
};
