// The shop: the goods lists' order and rows, the quantity prompt's caps, the diamond page and its
// payment, the stamina purchase and its hand-over to the diamond tab, and what keeps a second tap
// from sending a purchase twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/NativeEntry.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "data/TlTemplate.h"
#include "data/ZymsTemplate.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameComponet/ui/layer/BuyPromptUI.h"
#include "gameComponet/ui/layer/BuyTiliUI.h"
#include "gameComponet/ui/layer/FitText.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/ShoopUI.h"
#include "gameComponet/ui/layer/ShopPages.h"
#include "gameComponet/ui/layer/ShopRules.h"
#include "gameComponet/ui/layer/WindowCatalog.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "net/Head.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "service/HttpResponseObject.h"
#include "service/Service.h"

namespace {

using windowtest::childrenOf;

// ---- the arithmetic ----

TEST(ShopRules, GoodsSortByShopOrderWithTheExchangeOrderAmongEquals) {
    // A and B tie on order 1. Swapping C to the front moves A to the end, which gives C, B, A. A
    // stable sort would give C, A, B, so replacing the algorithm changes the order players see.
    PropTemplate a, b, c, d;
    a.id = "A", a.shopOrder = 1;
    b.id = "B", b.shopOrder = 1;
    c.id = "C", c.shopOrder = 0;
    d.id = "D", d.shopOrder = 5;
    std::vector<PropTemplate*> goods{&a, &b, &c};
    shoprules::sortGoods(goods);
    EXPECT_EQ(goods[0]->id + goods[1]->id + goods[2]->id, "CBA");
    goods = {&d, &a, &c, nullptr, &b};
    shoprules::sortGoods(goods);
    ASSERT_EQ(goods.size(), 5u);
    EXPECT_EQ(goods[0], &c);
    EXPECT_EQ(goods[3], &d);
    EXPECT_EQ(goods[4], nullptr);  // a missing row goes last, never read
}

// The row count is the number of goods divided by four, rounded up: 5 goods need a second row for
// the one left over, and 0 goods need none.
TEST(ShopRules, RowsOfFour) {
    for (auto [goods, rows] : {std::pair<int, int>{0, 0}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}})
        EXPECT_EQ(shoprules::rowCount(goods), rows) << goods << " goods";
}

// The result is the matching purse divided by the price, rounded down and held between 0 and 99. A
// price of 0 skips the division and gives 99. Real money, unknown currencies and negative prices
// give 0.
TEST(ShopRules, TheMostThePursePaysForIsCappedAt99AndNeverDividesByZero) {
    using namespace shoprules;
    struct Case {
        const char* what;
        int kind, currency;
        // The amounts are 64-bit because of the last case: 2^40 cut to 32 bits would be 0 and
        // would pay for nothing. For an exchange only the fragments count, whatever the currency
        // says.
        int64_t gold, diamonds, fragments;
        int price, most;
    };
    const Case cases[] = {
        {"gold 250, price 100", kBuy, kGold, 250, 0, 0, 100, 2},
        {"gold exactly the price", kBuy, kGold, 100, 0, 0, 100, 1},
        {"gold short of one", kBuy, kGold, 99, 0, 0, 100, 0},
        {"rich purse", kBuy, kGold, 1000000, 0, 0, 10, 99},
        {"diamonds", kBuy, kDiamond, 0, 45, 0, 20, 2},
        {"diamonds, gold ignored", kBuy, kDiamond, 5000, 0, 0, 20, 0},
        {"7 fragments at 3", kExchange, kGold, 0, 0, 7, 3, 2},
        {"no fragments", kExchange, kDiamond, 9999, 9999, 0, 3, 0},
        {"price 0", kBuy, kGold, 0, 0, 0, 0, 99},
        {"real money", kBuy, kMoney, 9999, 9999, 0, 6, 0},
        {"unknown currency", kBuy, 3, 9999, 9999, 0, 6, 0},
        {"negative price", kBuy, kGold, 9999, 0, 0, -5, 0},
        {"a purse past 32 bits", kBuy, kGold, int64_t(1) << 40, 0, 0, 1, 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mostUnits(c.kind, c.currency, c.gold, c.diamonds, c.fragments, c.price), c.most) << c.what;
}

// The purchase number is the purchases made plus one, kept between 1 and 3: 0 made gives 1, 2 made
// gives 3, 5 made still gives 3, and -3 gives 1. The rows are passed unsorted to show that the
// lookup goes by purchaseNumber and not by position.
TEST(ShopRules, StaminaPriceRowsFromTheThirdPurchaseOnStayTheThird) {
    ZymsTemplate one, two, three;
    one.purchaseNumber = 1, one.diamondPrice = 10;
    two.purchaseNumber = 2, two.diamondPrice = 20;
    three.purchaseNumber = 3, three.diamondPrice = 50;
    const std::vector<ZymsTemplate*> rows{&three, &one, &two};
    for (auto [made, price] : {std::pair<int, int>{0, 10}, {1, 20}, {2, 50}, {5, 50}, {-3, 10}}) {
        const ZymsTemplate* row = shoprules::staminaPriceRow(rows, shoprules::staminaPurchaseNumber(made));
        ASSERT_NE(row, nullptr) << made;
        EXPECT_EQ(row->diamondPrice, price) << made << " made";
    }
    // A missing row gives null and not the nearest price, so callers have to check the result
    // before reading it.
    EXPECT_EQ(shoprules::staminaPriceRow({&one}, 3), nullptr);
    EXPECT_EQ(shoprules::staminaPriceRow({}, 1), nullptr);
}

TEST(ShopRules, PricesAndIcons) {
    EXPECT_EQ(shoprules::yuanText(6), "6.00元");
    EXPECT_EQ(shoprules::yuanText(0.5), "0.50元");
    EXPECT_STREQ(shoprules::cellCurrencyFrame(shoprules::kBuy, 1), "zuanshi-1.png");
    EXPECT_STREQ(shoprules::cellCurrencyFrame(shoprules::kExchange, 1), "suipian-1.png");
    // Null means there is no frame for this currency, and a goods cell then keeps the icon of its
    // layout. Currency 2, real money, has no frame for a total either.
    EXPECT_EQ(shoprules::cellCurrencyFrame(shoprules::kBuy, 3), nullptr);
    EXPECT_EQ(shoprules::totalCurrencyFrame(shoprules::kBuy, 2), nullptr);
}

// The scale is room divided by width, never above 1, and then x moves just far enough to bring
// both ends inside. In the fifth case 150 / 300 gives 0.5; the 150 wide text centred at 60 would
// span -15 to 135, so x becomes 75.
TEST(ShopRules, ATextTooLongForItsRoomIsDrawnSmallerAndKeptInside) {
    struct Case {
        const char* what;
        float width, anchorX, x, left, right;
        float scale, xAfter;
    };
    const Case cases[] = {
        {"fits, left where it is", 50, 0.5f, 100, 0, 200, 1, 100},
        {"centred, twice its room", 400, 0.5f, 100, 0, 200, 0.5f, 100},
        {"fits but placed over the right end", 50, 0.f, 180, 0, 200, 1, 150},
        {"left-anchored, too long", 300, 0.f, 50, 50, 200, 0.5f, 50},
        {"centred off-centre, too long", 300, 0.5f, 60, 0, 150, 0.5f, 75},
        {"no room: untouched", 80, 0.5f, 10, 20, 20, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fittext::Fit fit = fittext::fitSpan(c.width, c.anchorX, c.x, c.left, c.right);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_FLOAT_EQ(fit.x, c.xAfter);
    }
}

// ---- the windows ----

class ShopTest : public windowtest::WindowFixture {
protected:
    // The listener is registered before a window exists, so tips and purchases are recorded from
    // the moment a shop opens.
    void SetUp() override {
        WindowFixture::SetUp();
        GameInfo::shareGameInfo()->playMode = PLAY_MODE_FULL;
        heard = new Heard();
        GameEvents::listen<&Heard::onTip>(heard);
        GameEvents::listen<&Heard::onShopBuy>(heard);
    }
    void TearDown() override {
        // Unregistering comes before the release, so an event fired later cannot reach a listener
        // that is gone. The bag and the package list sit in the shared Service and would otherwise
        // carry over into the next test.
        EventManager::shareEventManager()->unregisterEvent(heard);
        heard->release();
        Service::shareService()->removeResponseFromStack("ItemsInfoNotify");
        Service::shareService()->removeHttpResponseFromStack("ShopResponse");
        WindowFixture::TearDown();
    }

    // Records what the windows announce. A purchase counts when its ShopBuy event is fired, so
    // buys tells how many requests a series of taps produced without a server.
    struct Heard : engine::Ref {
        void onTip(const GameEvents::TipInfo& tip) { tips.push_back(tip.text); }
        void onShopBuy(const GameEvents::ShopBuy&) { ++buys; }
        std::vector<std::string> tips;
        int buys = 0;
    };

    // Adds one row to the shared item table. An exchange price above 0 also makes the item
    // exchangeable. The table keeps the row, and the returned pointer lets a test change it before
    // a page is built.
    static PropTemplate* good(const std::string& id, int page, int order, int price, int currency,
                              int exchangePrice = 0) {
        auto* row = new PropTemplate();
        row->id = id;
        row->name = "物品" + id;
        row->description = "说明";
        row->shopPage = page;
        row->shopOrder = order;
        row->inShop = 1;
        row->shopPrice = price;
        row->shopCurrency = currency;
        row->exchangeable = exchangePrice > 0;
        row->exchangePrice = exchangePrice;
        row->icon = "pic_000" + id;
        DateTemplate::shareDateTemplate()->pushIExcelBean("PropTemplate", row);
        return row;
    }
    // Parks a new own role with these amounts and returns it for further changes. Windows already
    // open show the new purse after fireRole().
    static RoleInfo* purse(int gold, int diamonds) {
        RoleInfo* role = parkOwnRole("小明");
        role->gold = gold;
        role->diamond = diamonds;
        return role;
    }
    // Takes a list of pairs, not a map, so that the same template id can fill two slots, as a real
    // bag may hold it. Slots count from 1.
    static void bag(const std::vector<std::pair<std::string, int>>& items) {
        auto* notify = new ItemsInfoNotify();
        int slot = 0;
        for (const auto& [id, count] : items) {
            auto* item = new ItemInfo();
            item->templateId = id;
            item->count = count;
            item->slot = ++slot;
            notify->items.push_back(item);
        }
        Service::shareService()->removeResponseFromStack("ItemsInfoNotify");
        Service::shareService()->pushResponseToStack("ItemsInfoNotify", notify);
    }
    ShoopUI* openShop(int tab) {
        ShoopUI* shop = ShoopUI::create(screen()->getSceneID(), tab);
        screen()->addChild(shop, 1001);
        settle();
        return shop;
    }
    // A tab is selected when its button displays the pressed frame. A missing button, image or
    // frame counts as not selected.
    static bool selected(ShoopUI* shop, const char* button) {
        auto* b = dynamic_cast<KPButton*>(shop->getUILayer()->getComponentByName(button));
        engine::SpriteFrame* look = engine::SpriteFrameCache::getInstance()->spriteFrameByName("sh_tab_p.png");
        return b && look && b->getNormalImage() && b->getNormalImage()->isFrameDisplayed(look);
    }
    static std::string label(GameUILayer* window, const std::string& name) {
        return textOf(window->getUILayer(), name);
    }
    // Plays the part of the server's role push. The event carries no role; the windows read the
    // one parked in Service, so purse() has to come first when the amounts should change.
    static void fireRole() { EventManager::shareEventManager()->fireEvent(GameEvents::RoleInfoFlush::kName); }

    Heard* heard = nullptr;
};

TEST_F(ShopTest, TheCatalogOpensTheShopOnItsStartTabAndTabsSwapTheirPageAndPurse) {
    good("35", 1, 1, 100, 0);
    purse(1234, 56);
    bag({{"60", 3}, {"35", 1}, {"60", 4}});
    struct Case {
        int start, tab;
        const char* button;
    };
    // 7 is no tab: the shop still opens and shows the purse, but it has no page and no current
    // tab. The other three numbers each select their own button.
    for (const Case& c : {Case{0, ShoopUI::kAllGoods, "allCommodityButton"},
                          Case{1, ShoopUI::kConsumables, "consumablesButton"},
                          Case{2, ShoopUI::kDiamonds, "crystalButton"}, Case{7, ShoopUI::kNoTab, nullptr}}) {
        SCOPED_TRACE(c.start);
        // The shop is made through the catalog by its name, as callers that don't include its
        // header can do. The second argument of the maker becomes the start tab.
        WindowCatalog::Maker make = WindowCatalog::find("ShoopUI");
        ASSERT_NE(make, nullptr);
        auto* shop = dynamic_cast<ShoopUI*>(make(screen()->getSceneID(), c.start));
        ASSERT_NE(shop, nullptr);
        screen()->addChild(shop, 1001);
        settle();
        EXPECT_EQ(shop->currentTab(), c.tab);
        EXPECT_EQ(shop->currentPage() != nullptr, c.button != nullptr);
        if (c.button) {
            EXPECT_TRUE(selected(shop, c.button));
        }
        EXPECT_EQ(label(shop, "goldLabel"), "1234");
        EXPECT_EQ(label(shop, "diamondLabel"), "56");
        shop->removeFromParentAndCleanup(true);
    }

    ShoopUI* shop = openShop(0);
    shop->getUILayer()->fireReleasedByName("exchangeButton");
    settle();
    EXPECT_EQ(shop->currentTab(), ShoopUI::kExchange);
    EXPECT_NE(dynamic_cast<Exchange*>(shop->currentPage()), nullptr);
    EXPECT_FALSE(selected(shop, "allCommodityButton"));
    // The purse area has two panels, one for gold and diamonds and one for fragments, and exactly
    // one of them shows. The switch back is checked at the end with the equipment tab.
    EXPECT_TRUE(shop->getUILayer()->getComponentByName("exchangePanel")->isVisible());
    EXPECT_FALSE(shop->getUILayer()->getComponentByName("normalPanel")->isVisible());
    EXPECT_EQ(label(shop, "exchangeLabel"), "7");  // both fragment entries count
    // Changing tabs has to take the old page away, not only cover it, or two pages would share the
    // shop.
    EXPECT_EQ(childrenOf<ShopPage>(shop).size(), 1u);

    // The same tab again: a fresh page, the tab still selected.
    engine::Node* before = shop->currentPage();
    before->retain();  // so that the new page can't take its address
    shop->getUILayer()->fireReleasedByName("exchangeButton");
    settle();
    EXPECT_NE(shop->currentPage(), before);
    EXPECT_EQ(before->getParent(), nullptr);
    before->release();
    EXPECT_TRUE(selected(shop, "exchangeButton"));
    EXPECT_EQ(childrenOf<ShopPage>(shop).size(), 1u);

    shop->getUILayer()->fireReleasedByName("equipButton");
    settle();
    EXPECT_TRUE(shop->getUILayer()->getComponentByName("normalPanel")->isVisible());
    EXPECT_FALSE(shop->getUILayer()->getComponentByName("exchangePanel")->isVisible());
}

TEST_F(ShopTest, AGuestIsRefusedTheDiamondTabAndEveryPurchase) {
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_GUEST;
    good("35", 1, 1, 100, 0);
    purse(1000, 0);
    ShoopUI* shop = openShop(2);
    // A guest who asks for the diamond tab at opening lands on all goods without a tip. The single
    // tip expected below comes from pressing the tab button afterwards.
    EXPECT_EQ(shop->currentTab(), ShoopUI::kAllGoods);
    shop->getUILayer()->fireReleasedByName("crystalButton");
    settle();
    EXPECT_EQ(shop->currentTab(), ShoopUI::kAllGoods);
    EXPECT_EQ(heard->tips, std::vector<std::string>{"体验用户,无法操作"});

    BuyPromptUI* prompt = BuyPromptUI::create(screen()->getSceneID(), "35", 0);
    shop->currentPage()->addChild(prompt);
    settle();
    // The purse of 1000 could pay the price of 100, so the play mode alone refuses the purchase.
    prompt->getUILayer()->fireReleasedByName("buyButton");
    EXPECT_EQ(heard->buys, 0);
    EXPECT_EQ(heard->tips.size(), 2u);
}

// Five goods make two rows, with the last one alone in the second. Goods 36 and 90 tie on order 1,
// and 90 comes first because of the swapping sort.
TEST_F(ShopTest, GoodsPagesListTheirRowsSortedFourToARow) {
    good("35", 1, 3, 100, 0);
    good("36", 1, 1, 20, 1, 30);
    good("37", 1, 2, 300, 3);  // an unknown currency keeps the layout's icon
    good("90", 2, 1, 2000, 0);
    good("71", 1, 0, 6, 2);
    ShoopUI* shop = openShop(0);
    auto* all = dynamic_cast<AllCommodity*>(shop->currentPage());
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->getRows().size(), 2u);
    std::vector<std::string> order;
    for (const PropTemplate* row : all->getGoods())
        order.push_back(row->id);
    EXPECT_EQ(order, (std::vector<std::string>{"71", "90", "36", "37", "35"}));
    // Each cell in use is renamed button_ plus its goods id, which is how a tap is traced back to
    // its item. The parts inside keep their layout names by position, so the first cell holds
    // oneLabel and the fourth holds fourImageCurrency.
    KPComponent* first = all->getRows()[0];
    KPComponent* second = all->getRows()[1];
    EXPECT_NE(second->getComponentByName("button_35"), nullptr);
    for (const char* gone : {"twoPanel", "threePanel", "fourPanel"})
        EXPECT_EQ(second->getComponentByName(gone), nullptr) << gone;
    // y grows upwards, so each further row sits one row height lower.
    EXPECT_EQ(second->getPositionY(), first->getPositionY() - first->getSize().height);
    KPComponent* cell = first->getComponentByName("button_71");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(dynamic_cast<KPImageView*>(cell->getComponentByName("oneImageCurrency"))->getImageName(), "renminbi-1.png");
    // A price in real money is a bare number on a goods page; the diamond page writes the same
    // kind of price with two decimals and the currency sign.
    EXPECT_EQ(dynamic_cast<KPLabel*>(cell->getComponentByName("oneLabel"))->getTxt(), "6");
    KPComponent* odd = first->getComponentByName("button_37");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(dynamic_cast<KPImageView*>(odd->getComponentByName("fourImageCurrency"))->getImageName(), "jinbi-1.png");

    // The exchange page: only exchangeable goods, the fragment icon and the fragment price.
    shop->getUILayer()->fireReleasedByName("exchangeButton");
    settle();
    auto* exchange = dynamic_cast<Exchange*>(shop->currentPage());
    ASSERT_NE(exchange, nullptr);
    ASSERT_EQ(exchange->getGoods().size(), 1u);
    KPComponent* scroll = exchange->getRows().at(0)->getComponentByName("button_36");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(dynamic_cast<KPImageView*>(scroll->getComponentByName("oneImageCurrency"))->getImageName(), "suipian-1.png");
    // Item 36 costs 20 in the shop and 30 fragments here, so the two prices cannot be mixed up
    // unnoticed.
    EXPECT_EQ(dynamic_cast<KPLabel*>(scroll->getComponentByName("oneLabel"))->getTxt(), "30");

    // A tap opens the quantity prompt, a press that ends a drag does not.
    exchange->onScrollMoved(nullptr);
    exchange->onReadClicked(scroll);
    EXPECT_TRUE(childrenOf<BuyPromptUI>(exchange).empty());
    // A movement of the list blocks taps until the scroll ends. Without the block, the finger that
    // lets go after a drag would open a prompt for the cell beneath it.
    exchange->onScrollEnd(nullptr);
    exchange->onReadClicked(scroll);
    EXPECT_EQ(childrenOf<BuyPromptUI>(exchange).size(), 1u);
}

// A long name, a large price and a rich purse are drawn smaller, inside the boxes that hold them;
// a later, shorter purse is drawn at its full size again.
TEST_F(ShopTest, LongNamesLargePricesAndARichPurseStayInsideTheirBoxes) {
    good("35", 1, 1, 1234567, 0)->name = "超级无敌闪亮小红花大礼盒（限量版）";
    purse(2000000000, 1999999999);
    ShoopUI* shop = openShop(0);
    auto* page = dynamic_cast<GoodsPage*>(shop->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->getRows().empty());
    KPComponent* cell = page->getRows()[0]->getComponentByName("button_35");
    ASSERT_NE(cell, nullptr);
    auto* name = dynamic_cast<KPLabel*>(cell->getComponentByName("oneLabelName"));
    auto* price = dynamic_cast<KPLabel*>(cell->getComponentByName("oneLabel"));
    KPComponent* icon = cell->getComponentByName("oneImageCurrency");
    KPComponent* pill = cell->getComponentByName("Image_27");
    ASSERT_TRUE(name && price && icon && pill);
    EXPECT_LT(name->getScaleX(), 1.f);
    // These edges are measured in the cell's own coordinates, so 0 and the cell's width are its
    // borders.
    EXPECT_GE(fittext::leftOf(name), 0.f);
    EXPECT_LE(fittext::rightOf(name), cell->getSize().width);
    // The price has room only between the currency icon and the right end of its pill, so a long
    // one shrinks and must not slide over the icon.
    EXPECT_GT(fittext::leftOf(price), fittext::rightOf(icon));
    EXPECT_LT(fittext::rightOf(price), fittext::rightOf(pill));

    UILayer* ui = shop->getUILayer();
    auto* gold = dynamic_cast<KPLabel*>(ui->getComponentByName("goldLabel"));
    auto* diamonds = dynamic_cast<KPLabel*>(ui->getComponentByName("diamondLabel"));
    KPComponent* panel = ui->getComponentByName("normalPanel");
    ASSERT_TRUE(gold && diamonds && panel);
    EXPECT_LT(fittext::rightOf(gold), fittext::leftOf(panel->getComponentByName("Image_7_0")));
    EXPECT_LE(fittext::rightOf(diamonds), panel->getSize().width);
    // Fitting must start from the layout's own scale and position each time. If it went on from
    // the last result, a short amount after a long one would stay small and displaced.
    purse(5, 5);
    fireRole();
    EXPECT_FLOAT_EQ(gold->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(gold->getPositionX(), gold->getOriginalPosition().x);

    BuyPromptUI* prompt = BuyPromptUI::create(screen()->getSceneID(), "35", 0);
    page->addChild(prompt);
    settle();
    auto* title = dynamic_cast<KPLabel*>(prompt->getUILayer()->getComponentByName("itemNameLabel"));
    ASSERT_NE(title, nullptr);
    // The title in the prompt is built from the same long name but has its own room, bounded by
    // the prompt's background.
    EXPECT_LT(fittext::rightOf(title), fittext::rightOf(prompt->getUILayer()->getComponentByName("promptBG")));
}

// Four items cover the different limits: the purse (250 at 100 gives 2), the cap of 99 for a free
// item, fragments (7 at 3 gives 2), and an id without a row.
TEST_F(ShopTest, TheQuantityPromptStopsAtThePurseAndAt99) {
    good("35", 1, 1, 100, 0);
    good("70", 1, 2, 0, 0);
    good("36", 1, 3, 20, 1, 3);
    purse(250, 0);
    bag({{"60", 7}});
    ShoopUI* shop = openShop(0);
    auto prompt = [&](const char* id, int kind) {
        BuyPromptUI* p = BuyPromptUI::create(screen()->getSceneID(), id, kind);
        shop->currentPage()->addChild(p);
        settle();
        return p;
    };
    BuyPromptUI* p = prompt("35", 0);
    EXPECT_EQ(p->getMost(), 2);
    EXPECT_EQ(label(p, "itemNumberLabel"), "1");
    EXPECT_EQ(label(p, "goldLabel"), "100");
    p->onRight(nullptr);
    // The second press exceeds what the purse pays for. The quantity stays at 2 and no tip
    // appears, since the limit tip belongs to the cap of 99.
    p->onRight(nullptr);
    EXPECT_EQ(p->getQuantity(), 2);
    EXPECT_EQ(label(p, "goldLabel"), "200");
    p->onLeft(nullptr);
    p->onLeft(nullptr);
    p->onLeft(nullptr);
    EXPECT_EQ(p->getQuantity(), 0);
    EXPECT_EQ(label(p, "goldLabel"), "0");
    // The quantity may go down to 0, and buying is then ignored: no event is sent and the prompt
    // stays open so the player can raise it again.
    p->onBuy(nullptr);
    EXPECT_EQ(heard->buys, 0);
    EXPECT_EQ(childrenOf<BuyPromptUI>(shop->currentPage()).size(), 1u);
    p->onRight(nullptr);
    EXPECT_EQ(p->getQuantity(), 1);
    EXPECT_TRUE(heard->tips.empty());
    p->removeFromParentAndCleanup(true);

    // A price of 0 goes to 99, and the 100th press says so without changing anything.
    p = prompt("70", 0);
    // The prompt starts at 1, so 98 presses reach 99 exactly.
    for (int i = 0; i < 98; ++i)
        p->onRight(nullptr);
    EXPECT_EQ(p->getQuantity(), 99);
    p->onRight(nullptr);
    EXPECT_EQ(p->getQuantity(), 99);
    EXPECT_EQ(heard->tips, std::vector<std::string>{"购买数量超出限制"});
    EXPECT_EQ(label(p, "goldLabel"), "0");
    p->removeFromParentAndCleanup(true);

    // The exchange: 7 fragments at 3 pay for 2, the total counts fragments.
    p = prompt("36", 1);
    EXPECT_EQ(p->getMost(), 2);
    EXPECT_EQ(label(p, "goldLabel"), "3");
    // The total uses suipian.png, while the cells of the list use suipian-1.png; the two places
    // take their frames from separate functions in shoprules.
    EXPECT_EQ(dynamic_cast<KPImageView*>(p->getUILayer()->getComponentByName("goldImage"))->getImageName(), "suipian.png");
    p->removeFromParentAndCleanup(true);

    // An item without a table row opens an empty prompt that buys nothing.
    p = prompt("404", 0);
    EXPECT_EQ(p->getQuantity(), 0);
    p->onBuy(nullptr);
    EXPECT_EQ(heard->buys, 0);
}

// The shop holds the wait, not the prompt, because the prompt closes as soon as it has sent. That
// is why a later prompt on the same shop is blocked too.
TEST_F(ShopTest, OnePurchaseAtATimeUntilItsOwnAnswer) {
    good("35", 1, 1, 100, 0);
    purse(1000, 0);
    ShoopUI* shop = openShop(0);
    BuyPromptUI* p = BuyPromptUI::create(screen()->getSceneID(), "35", 0);
    shop->currentPage()->addChild(p);
    settle();
    // Buying removes the prompt from its page, which may drop the last reference. This one keeps
    // it alive for the second press and the parent check.
    p->retain();
    p->onBuy(nullptr);
    p->onBuy(nullptr);  // a second tap before the prompt is gone
    EXPECT_EQ(heard->buys, 1);
    EXPECT_EQ(p->getParent(), nullptr);
    p->release();
    EXPECT_TRUE(shop->isBusy());
    // The shop remembers which cover is its own, which is how it can ignore the general LoadClose
    // event fired below.
    ASSERT_NE(shop->busyOverlay(), nullptr);
    EXPECT_EQ(shop->busyOverlay()->getParent(), shop);

    // Another window closing its busy cover leaves the shop's wait alone.
    EventManager::shareEventManager()->fireEvent(GameEvents::LoadClose::kName);
    EXPECT_TRUE(shop->isBusy());
    EXPECT_EQ(childrenOf<LoadLayer>(shop).size(), 1u);
    // A new prompt while the purchase waits sends nothing.
    p = BuyPromptUI::create(screen()->getSceneID(), "35", 0);
    shop->currentPage()->addChild(p);
    settle();
    p->onBuy(nullptr);
    EXPECT_EQ(heard->buys, 1);

    // The role push answers: the wait ends and the purse shows the new gold.
    purse(900, 0);
    fireRole();
    EXPECT_FALSE(shop->isBusy());
    EXPECT_TRUE(childrenOf<LoadLayer>(shop).empty());
    EXPECT_EQ(label(shop, "goldLabel"), "900");
    // This is the prompt whose press was refused during the wait. It was left open with its
    // quantity, so the same button works once the wait is over.
    p->onBuy(nullptr);
    EXPECT_EQ(heard->buys, 2);

    // No answer at all: the time-out lets the next purchase go.
    EXPECT_TRUE(shop->isBusy());
    // Frames run at 60 a second; the ten extra ones carry the wait past the limit and not just up
    // to it.
    frames(static_cast<int>(ShoopUI::kPurchaseTimeout * 60) + 10);
    EXPECT_FALSE(shop->isBusy());
}

// A refused purchase gets no role push: the server's error push (or a lost link) ends the wait at
// once, the refusal's text is shown, and the next purchase may go without waiting for a time-out.
TEST_F(ShopTest, ARefusalOrALostLinkEndsThePurchaseWaitAtOnce) {
    good("35", 1, 1, 100, 0);
    purse(1000, 0);
    ShoopUI* shop = openShop(0);
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "link lost");
        BuyPromptUI* p = BuyPromptUI::create(screen()->getSceneID(), "35", 0);
        shop->currentPage()->addChild(p);
        settle();
        // The listener lives through both rounds, so purchases are counted from here and not from
        // zero.
        const int before = heard->buys;
        p->onBuy(nullptr);
        ASSERT_EQ(heard->buys, before + 1);
        ASSERT_TRUE(shop->isBusy());
        // Cleared so that the refusal's text must be the one and only tip of this round.
        heard->tips.clear();
        if (refused) {
            auto* error = new ErrorNotify();
            error->text = "金币不足";
            // The error takes the path of a real server message through Service, which covers its
            // dispatch as well as the shop's reaction. The lost link has no message and is only an
            // event.
            Service::shareService()->excute(new Head(0, ErrorNotify::kNumber, 1, 0), error);
        } else {
            EventManager::shareEventManager()->fireEvent(GameEvents::NetworkError::kName);
        }
        EXPECT_FALSE(shop->isBusy());
        EXPECT_TRUE(childrenOf<LoadLayer>(shop).empty());
        if (refused) {
            EXPECT_EQ(heard->tips, std::vector<std::string>{"金币不足"});
        }
        // The next purchase goes at once.
        p = BuyPromptUI::create(screen()->getSceneID(), "35", 0);
        shop->currentPage()->addChild(p);
        settle();
        p->onBuy(nullptr);
        EXPECT_EQ(heard->buys, before + 2);
        // Answers the second purchase, so the next round starts with a shop that is not waiting.
        fireRole();
        EXPECT_FALSE(shop->isBusy());
    }
}

TEST_F(ShopTest, DiamondPackagesSortByPriceAndOneTapStartsOnePayment) {
    auto* list = new ShopResponse();
    list->callBackUrl = "http://pay.example/cb";
    // Given out of order, with a price below one to show that sorting and text keep the fraction.
    for (auto [id, price] : {std::pair<const char*, float>{"g30", 30.f}, {"g6", 6.f}, {"g12", 12.f}, {"g05", 0.5f}}) {
        auto* g = new ShopGood();
        g->goodId = id;
        g->price = price;
        g->goodName = std::string("钻石") + id;
        list->goods.push_back(g);
    }
    // The list is parked before the shop opens, so the diamond page finds it when it is built.
    Service::shareService()->pushHttpResponseToStack("ShopResponse", list);
    parkOwnRole("小明");
    std::vector<std::string> payments;
    // Takes the place of the Java side. Payment requests are recorded, and requests for a font
    // width get a fixed answer of 20, because no Java code is there to reply.
    engine::JavaBridge::shared()->setHostHandler([&](const std::string& name, int, const std::string& value) {
        if (name == "pay_for_event")
            payments.push_back(value);
        else if (name == "get_font_width_event")
            gameNativeFireEvent("get_font_width_event", "", 20, 0);
    });
    ShoopUI* shop = openShop(2);
    auto* crystal = dynamic_cast<Crystal*>(shop->currentPage());
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal->getPackageIds(), (std::vector<std::string>{"g05", "g6", "g12", "g30"}));
    KPComponent* cheapest = crystal->getRows().at(0)->getComponentByName("button_g05");
    ASSERT_NE(cheapest, nullptr);
    EXPECT_EQ(dynamic_cast<KPLabel*>(cheapest->getComponentByName("oneLabel"))->getTxt(), "0.50元");
    KPComponent* picture = cheapest->getComponentByName("onePanelImage");
    ASSERT_EQ(childrenOf<KPImageView>(picture).size(), 2u);  // the halo of the layout and the package
    EXPECT_EQ(childrenOf<KPImageView>(picture).back()->getImageName(), "shuijing1.png");

    crystal->onReadClicked(cheapest);
    // The second tap comes while the first payment is still open and must not reach the host, or
    // the player could be charged twice.
    crystal->onReadClicked(cheapest);
    ASSERT_EQ(payments.size(), 1u);
    // The first 19 bytes are id, price and name, each closed by @; the two Chinese characters take
    // three bytes each. What follows differs from one payment to the next and is left out of the
    // comparison.
    EXPECT_EQ(payments[0].substr(0, 19), "g05@0.50@钻石g05@");
    EXPECT_TRUE(crystal->isPaying());
    // The server's confirmation comes with the role push: the next payment may start.
    fireRole();
    EXPECT_FALSE(crystal->isPaying());
    crystal->onReadClicked(cheapest);
    ASSERT_EQ(payments.size(), 2u);
    EXPECT_NE(payments[0], payments[1]);  // order ids differ
}

// Walks the prompt through its outcomes in order: stamina full, diamonds short, paid, and refused.
// Each part sets up its own purse, except the last, which goes on with the role of the part
// before.
TEST_F(ShopTest, StaminaPromptPricesSendsOnceAndHandsOverWhenDiamondsAreShort) {
    DateTemplate* tables = DateTemplate::shareDateTemplate();
    auto* settings = new TlTemplate();
    settings->id = "1";
    settings->maxStamina = 100;
    tables->pushIExcelBean("TlTemplate", settings);
    for (auto [n, price] : {std::pair<int, int>{1, 10}, {2, 20}, {3, 50}}) {
        auto* row = new ZymsTemplate();
        row->id = std::to_string(n);
        row->purchaseNumber = n;
        row->diamondPrice = price;
        tables->pushIExcelBean("ZymsTemplate", row);
    }
    // A fatal assertion cannot be used in a lambda that returns a value, so a missing maker is
    // reported with EXPECT_NE and leads to a null prompt, which the lambda also tolerates.
    auto open = [&] {
        WindowCatalog::Maker make = WindowCatalog::find("BuyTiliUI");
        EXPECT_NE(make, nullptr);
        auto* prompt = dynamic_cast<BuyTiliUI*>(make ? make(screen()->getSceneID(), 0) : nullptr);
        if (prompt)
            screen()->addChild(prompt, 100);
        settle();
        return prompt;
    };

    // Stamina at the cap: the modal message, and the prompt goes.
    RoleInfo* role = purse(0, 100);
    // 100 equals maxStamina above. The purse of 100 diamonds covers the first price of 10, so the
    // refusal can come only from the full stamina.
    role->tili = 100;
    BuyTiliUI* prompt = open();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(label(prompt, "Label_8"), "10");
    prompt->onBuy(nullptr);
    EXPECT_EQ(heard->tips, std::vector<std::string>{"体力已满，无法购买!"});
    EXPECT_TRUE(childrenOf<BuyTiliUI>(screen()).empty());

    // Five purchases made: the third price. One diamond short: the diamond prompt on the same parent.
    role = purse(0, 49);
    role->tili = 10;
    // Five purchases made would be number 6, which is held at 3, so the price is 50 and 49
    // diamonds fall one short.
    role->buyTiliCount = 5;
    prompt = open();
    EXPECT_EQ(label(prompt, "Label_8"), "50");
    prompt->onBuy(nullptr);
    EXPECT_TRUE(childrenOf<BuyTiliUI>(screen()).empty());
    auto diamondPrompts = childrenOf<DiamondPrompt>(screen());
    ASSERT_EQ(diamondPrompts.size(), 1u);
    EXPECT_EQ(diamondPrompts[0]->getZOrder(), 100);
    // Confirming closes the diamond prompt and opens the shop directly on its diamond tab, on the
    // same screen.
    diamondPrompts[0]->getUILayer()->fireReleasedByName("confirmButton");
    settle();
    EXPECT_TRUE(childrenOf<DiamondPrompt>(screen()).empty());
    auto shops = childrenOf<ShoopUI>(screen());
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->currentTab(), ShoopUI::kDiamonds);
    shops[0]->removeFromParentAndCleanup(true);

    // Exactly the price: one request however often the button is pressed, closed by the role push.
    role = purse(0, 50);
    role->tili = 10;
    // Two purchases made lead to the third price, 50. The purse holds exactly that, and an equal
    // amount must be enough.
    role->buyTiliCount = 2;
    prompt = open();
    prompt->onBuy(nullptr);
    prompt->onBuy(nullptr);
    EXPECT_TRUE(prompt->isWaiting());
    // One cover after two presses shows that the second one stopped before doing anything. Unlike
    // the shop's quantity prompt, this prompt stays open and holds the wait itself.
    EXPECT_EQ(childrenOf<LoadLayer>(prompt).size(), 1u);
    EXPECT_TRUE(childrenOf<DiamondPrompt>(screen()).empty());
    fireRole();
    EXPECT_TRUE(childrenOf<BuyTiliUI>(screen()).empty());

    // Refused: the wait ends at once and the prompt stays for another try.
    prompt = open();
    prompt->onBuy(nullptr);
    ASSERT_TRUE(prompt->isWaiting());
    auto* error = new ErrorNotify();
    error->text = "钻石不足";
    Service::shareService()->excute(new Head(0, ErrorNotify::kNumber, 1, 0), error);
    EXPECT_FALSE(prompt->isWaiting());
    EXPECT_TRUE(childrenOf<LoadLayer>(prompt).empty());
    EXPECT_EQ(childrenOf<BuyTiliUI>(screen()).size(), 1u);
    // The refusal must reset the waiting state fully, not only remove the cover, or this second
    // try would be swallowed.
    prompt->onBuy(nullptr);
    EXPECT_TRUE(prompt->isWaiting());
}

}  // namespace
