/*
 * Builds scrolling lists of goods, four cells to a row, and turns a tap on a cell into a quantity
 * prompt or a payment. ShopPage does the shared work: initLayer finds the scroll view and the row
 * template, and a one-shot timer then runs resetUI, which clones the rows. It calls cellCount
 * first, because that loads the data which cellId and fillCell then read by index. A tap comes
 * back through the id stored on the cell. GoodsPage feeds this from the item table, while Crystal
 * uses the shop reply's packages and blocks further taps until a role event or a timer frees them.
 */
#include "gameComponet/ui/layer/ShopPages.h"

#include <algorithm>

#include "app/EventManager.h"
#include "app/MyPay.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/BuyPromptUI.h"
#include "gameComponet/ui/layer/FitText.h"
#include "gameComponet/ui/layer/ShopRules.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "scenes/ScreenTips.h"
#include "service/HttpResponseObject.h"
#include "service/ShopInfoManager.h"

namespace {

// Column names used to build the names of a cell's parts: column 2 gives "threePanel",
// "threeLabel" and so on.
const char* const kCellPrefixes[4] = {"one", "two", "three", "four"};

// A template so that each create() gets back its own page type; initLayer runs only if init()
// succeeded.
template <class Page>
Page* made(Page* page, int sceneId) {
    return engine::autoreleasedIfInitialised(page, page->init() && page->initLayer(sceneId));
}

// The picture centred in its frame.
void putPicture(KPComponent* frame, engine::Node* picture) {
    if (!frame || !picture)
        return;
    frame->addChild(picture);
    const engine::Size size = frame->getContentSize();
    picture->setPosition(engine::Vec2(size.width / 2, size.height / 2));
}

// Margins of a cell's name and of the price inside its pill.
constexpr float kNameMargin = 6.f;
// The price may run from the icon's right edge plus 4 to the pill's right edge less 8: with those
// edges at 40 and 120, from 44 to 112.
constexpr float kPriceGap = 4.f;
constexpr float kPillMargin = 8.f;

// A long name stays inside its cell.
void fitName(KPComponent* cell, KPLabel* name) {
    // A cell 120 wide leaves the name 6 to 114.
    fittext::fitLabel(name, kNameMargin, cell->getSize().width - kNameMargin);
}

}  // namespace

// ---- the list ----

const ScreenDeclaration* ShopPage::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "shoopUI/roll.json";
        // Ahead of the shop window's layout, so cell taps reach the page first.
        d.touchPriority = touchprio::kOverlay;
        return d;
    }();
    return &declared;
}

bool ShopPage::initLayer(int id) {
    sceneId = id;
    scrolling = false;
    buildDeclared(sceneId);
    scroll = find<KPScrollView>("ScrollView");
    if (scroll) {
        scroll->resetScrollSize();
        scroll->setClipAble(true);
        scroll->registerMoveEnvent(this, ENGINE_CALLFUNC_O(ShopPage::onScrollMoved));
        scroll->registerTouchEndEvent(this, ENGINE_CALLFUNC_O(ShopPage::onScrollEnd));
        if (auto* big = uifind::required<KPComponent>(scroll, "bigPanel", "shoopUI/roll.json"))
            rowTemplate = uifind::required<KPComponent>(big, "upPanel", "shoopUI/roll.json");
        // The template is hidden rather than removed, since resetUI still clones it and reads its
        // height and position. Each clone is made visible again.
        if (rowTemplate)
            rowTemplate->setVisible(false);
    }
    // The page is returned by create() before its rows exist; they appear when this timer fires.
    scheduleOnce(ENGINE_SCHEDULE(ShopPage::resetUI), kBuildDelay);
    return true;
}

void ShopPage::onScrollMoved(engine::Ref*) { scrolling = true; }
void ShopPage::onScrollEnd(engine::Ref*) { scrolling = false; }

void ShopPage::resetUI(float) {
    UILayer* ui = getUILayer();
    // Rows already built make a second call do nothing, so cells are not doubled. A list that came
    // out empty may be built again by a later call.
    if (!scroll || !rowTemplate || !ui || !rows.empty())
        return;
    const std::size_t count = cellCount();
    const int rowTotal = shoprules::rowCount(count);
    const float height = rowTemplate->getSize().height;
    for (int r = 0; r < rowTotal; ++r) {
        KPComponent* row = rowTemplate->clone();
        if (!row)
            continue;
        row->setVisible(true);
        for (int c = 0; c < 4; ++c) {
            const std::string prefix = kCellPrefixes[c];
            auto* cell = uifind::required<KPComponent>(row, prefix + "Panel", "shop row");
            if (!cell)
                continue;
            // Cells are numbered along the rows. With 6 goods, row 1 starts at index 4: columns 0
            // and 1 show goods 4 and 5, and columns 2 and 3 (6 and 7) are removed from the clone.
            const std::size_t index = static_cast<std::size_t>(r) * 4 + c;
            if (index >= count) {
                cell->removeFromParentAndCleanup(true);
                continue;
            }
            const std::string id = cellId(index);
            // The release handler is registered by name, so the template's cell name is replaced
            // with one made from the id before registering.
            const std::string name = "button_" + id;
            cell->setName(name);
            // All cells share one handler; onReadClicked tells them apart by this text.
            cell->userTexts.push_back(id);
            cell->setParentScroll(scroll);
            ui->registerReleasedEvent(name, this, ENGINE_CALLFUNC_O(ShopPage::onReadClicked));
            fillCell(cell, prefix, index);
        }
        // Each row is placed from the template's original position, not from the row before, so a
        // clone that failed leaves a gap without shifting the others. At a height of 150, row 2
        // sits 300 below the template.
        row->setPosition(rowTemplate->getOriginalPosition() - engine::Vec2(0, static_cast<float>(r) * height));
        scroll->addChild(row, 0, 0);
        row->setParentScroll(scroll);
        rows.push_back(row);
    }
}

void ShopPage::onReadClicked(engine::Ref* sender) {
    auto* cell = dynamic_cast<KPComponent*>(sender);
    // A drag sets the flag and onScrollEnd clears it, so this check depends on the cell's release
    // arriving while the flag is still set.
    if (scrolling || !cell || cell->userTexts.empty())
        return;
    onCellTapped(cell->userTexts.front());
}

// ---- the item pages ----

std::size_t GoodsPage::cellCount() {
    // Fetched and sorted once per build; the ids and the cells then index the same vector and
    // agree on the order.
    goods = listed();
    shoprules::sortGoods(goods);
    return goods.size();
}

std::string GoodsPage::cellId(std::size_t index) {
    // A null entry gets an empty id, and fillCell leaves its cell as the template drew it.
    return goods[index] ? goods[index]->id : std::string();
}

void GoodsPage::fillCell(KPComponent* cell, const std::string& prefix, std::size_t index) {
    const PropTemplate* good = goods[index];
    if (!good)
        return;
    auto* icon = uifind::required<KPImageView>(cell, prefix + "ImageCurrency", "shop cell");
    // A null frame name means that the icon keeps the picture from the layout.
    if (const char* frame = shoprules::cellCurrencyFrame(kind, good->shopCurrency))
        if (icon)
            icon->changeFrameName(frame);
    if (auto* price = uifind::required<KPLabel>(cell, prefix + "Label", "shop cell")) {
        price->setText(std::to_string(shoprules::unitPrice(*good, kind)));
        // A large price stays between its icon and the end of its pill.
        if (auto* pill = uifind::required<KPComponent>(cell, "Image_27", "shop cell"); pill && icon)
            fittext::fitLabel(price, fittext::rightOf(icon) + kPriceGap, fittext::rightOf(pill) - kPillMargin);
    }
    if (auto* name = uifind::required<KPLabel>(cell, prefix + "LabelName", "shop cell")) {
        name->setText(good->name);
        fitName(cell, name);
    }
    putPicture(uifind::required<KPComponent>(cell, prefix + "PanelImage", "shop cell"),
               KPImageView::createImageName("items/" + good->icon + ".png", sceneId, true));
}

void GoodsPage::onCellTapped(const std::string& id) {
    // The prompt is a child of this page, so it leaves the screen with the page when the tab
    // changes.
    if (BuyPromptUI* prompt = BuyPromptUI::create(sceneId, id, kind))
        addChild(prompt);
}

AllCommodity* AllCommodity::create(int sceneId) { return made(new AllCommodity(), sceneId); }
Consumables* Consumables::create(int sceneId) { return made(new Consumables(), sceneId); }
Equip* Equip::create(int sceneId) { return made(new Equip(), sceneId); }
Exchange* Exchange::create(int sceneId) { return made(new Exchange(), sceneId); }

// The four item pages differ only in the table query here and in the kind given to GoodsPage,
// which selects the price and the currency icon.
std::vector<PropTemplate*> AllCommodity::listed() const {
    return DateTemplate::shareDateTemplate()->findAllShopPropTemplate();
}
std::vector<PropTemplate*> Consumables::listed() const {
    return DateTemplate::shareDateTemplate()->findAllConsumables();
}
std::vector<PropTemplate*> Equip::listed() const { return DateTemplate::shareDateTemplate()->findAllEquip(); }
std::vector<PropTemplate*> Exchange::listed() const {
    return DateTemplate::shareDateTemplate()->findAllExchange();
}

// ---- the diamond page ----

Crystal* Crystal::create(int sceneId) {
    Crystal* page = made(new Crystal(), sceneId);
    // Registered only for a page that was initialised; the destructor takes it back.
    if (page)
        GameEvents::listen<&Crystal::onRoleInfo>(page);
    return page;
}

Crystal::~Crystal() {
    EventManager::shareEventManager()->unregisterEvent(this);
}

std::size_t Crystal::cellCount() {
    packages = ShopInfoManager::getAllGoods();
    shoprules::sortPackages(packages);
    // The ids are copied as strings after sorting, so they match the cell order and stay usable
    // once the package pointers are dropped.
    packageIds.clear();
    for (const ShopGood* good : packages)
        packageIds.push_back(good ? good->goodId : std::string());
    // fillCell counts this up as it goes, so it starts again with each build. Null packages return
    // before the count and use up no picture; an eighth package still gets number 6.
    pictures = 0;
    return packages.size();
}

std::string Crystal::cellId(std::size_t index) { return packageIds[index]; }

void Crystal::fillCell(KPComponent* cell, const std::string& prefix, std::size_t index) {
    // Read before the clear below, which empties only the list of pointers and leaves the record
    // itself alone. Cells must be filled in rising index order: with 5 packages, index 4 clears
    // the list and no later index may be read.
    const ShopGood* good = packages[index];
    if (index + 1 == packages.size())
        packages.clear();  // the last cell: nothing keeps the cached reply's records past the build
    if (!good)
        return;
    auto* icon = uifind::required<KPImageView>(cell, prefix + "ImageCurrency", "diamond cell");
    auto* price = uifind::required<KPLabel>(cell, prefix + "Label", "diamond cell");
    if (icon)
        icon->changeFrameName("renminbi-1.png");
    if (price)
        price->setText(shoprules::yuanText(good->price));
    if (auto* anchor = uifind::required<KPComponent>(cell, "Image_27", "diamond cell"); anchor && icon && price) {
        // Icon and price are centred on the anchor as one pair, each moved by half the other's
        // width. With the anchor at 100, a price 60 wide and an icon 20 wide, the icon goes to 70
        // and the price to 110, together covering 60 to 140 if both are placed by their centres.
        const engine::Vec2 at = anchor->getPosition();
        icon->setPosition(engine::Vec2(at.x - price->getSize().width / 2, at.y));
        price->setPosition(engine::Vec2(at.x + icon->getSize().width / 2, at.y));
    }
    if (auto* name = uifind::required<KPLabel>(cell, prefix + "LabelName", "diamond cell")) {
        name->setText(good->goodName);
        fitName(cell, name);
    }
    // Six package pictures are drawn; further packages repeat the richest.
    pictures = std::min(pictures + 1, 6);
    putPicture(uifind::required<KPComponent>(cell, prefix + "PanelImage", "diamond cell"),
               KPImageView::createWithFrameName("shuijing" + std::to_string(pictures) + ".png"));
}

void Crystal::onCellTapped(const std::string& id) {
    // Guests never get here (the tab is refused), but a payment must never start without an account.
    if (paying || ScreenTips::refuseGuest())
        return;
    // A payment that did not start leaves the flag unset, so the next tap may try again at once.
    if (!MyPay::pay(id))
        return;
    paying = true;
    scheduleOnce(ENGINE_SCHEDULE(Crystal::onPaymentTimeout), kPaymentTimeout);
}

// The diamonds arrive with the role push that follows the server's payment confirmation.
void Crystal::onRoleInfo(const GameEvents::RoleInfoFlush&) {
    paying = false;
    // Without this, an old timer could cut the next wait short: paid at 0 s, confirmed at 10 s and
    // paid again at 20 s, the first timer would free the taps at 30 s, only 10 s into the second
    // payment.
    unschedule(ENGINE_SCHEDULE(Crystal::onPaymentTimeout));
}

void Crystal::onPaymentTimeout(float) {
    // Only lets taps through again; the payment itself is not cancelled, and a later role event is
    // still handled.
    paying = false;
}
