/*
 * Draws the bag as pages of 18 boxes in a scroll view and keeps page, counter and purse in step
 * with it. resetUI does the whole drawing: it clears the last one, clones a page panel per page,
 * lays locks over closed slots and pictures over filled ones, then settles which page is shown.
 * initLayer calls it first, then tab presses and item events call it again. The press, move and
 * release handlers share one scrolling flag, so a drag does not count as a tap. The stay flag
 * carries a granted expansion over to the next redraw.
 */
#include "gameComponet/ui/layer/BaoGuoLayer.h"

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/SoundManager.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/ui/layer/BagRules.h"
#include "gameComponet/ui/layer/DrawnRows.h"
#include "gameComponet/ui/layer/TipInfoLayer.h"
#include "gameComponet/ui/layer/promptBoxLayer.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/messages/RoleItemMessages.h"
#include "service/ItemManager.h"
#include "service/RoleInfoManager.h"

namespace {
// kTabs and kTabFilters are read by the same index: Button4 at index 3 filters by 3, Button5 at
// index 4 by 5. A new tab needs an entry in both, a handler in declaration() and a larger loop
// bound in onChangeBagClicked.
const char* const kTabs[] = {"Button1", "Button2", "Button3", "Button4", "Button5"};
const int kTabFilters[] = {bagrules::kAllItems, 1, 2, 3, 5};
// What an item without a row of the item table shows.
const char* const kPlaceholderIcon = "items/pic_00001.png";
}  // namespace

const ScreenDeclaration* BaoGuoLayer::declaration() const {
    // Built on the first call and shared by later windows, so the returned pointer stays valid.
    // The names are those of components in the layout.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "bagUI/bag.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.handlers = {released("closeButton", &BaoGuoLayer::onCloseButtonClicked),
                      released("Button1", &BaoGuoLayer::onChangeBagClicked),
                      released("Button2", &BaoGuoLayer::onChangeBagClicked),
                      released("Button3", &BaoGuoLayer::onChangeBagClicked),
                      released("Button4", &BaoGuoLayer::onChangeBagClicked),
                      released("Button5", &BaoGuoLayer::onChangeBagClicked),
                      released("preButton", &BaoGuoLayer::preButtonClicked),
                      released("nextButton", &BaoGuoLayer::nextButtonClicked)};
        return d;
    }();
    return &declared;
}

BaoGuoLayer* BaoGuoLayer::create(int sceneId) {
    auto* window = new BaoGuoLayer();
    // initLayer adds children, so it runs only after init has succeeded.
    return engine::autoreleasedIfInitialised(window, window->init() && window->initLayer(sceneId));
}

// Drops what initLayer registered under this object, so that no event reaches a destroyed window.
BaoGuoLayer::~BaoGuoLayer() { EventManager::shareEventManager()->unregisterEvent(this); }

bool BaoGuoLayer::initLayer(int id) {
    sceneId = id;
    scrolling = stay = false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Half-transparent black (128 of 255) over the whole window size, at order -1 so that it lies
    // behind the layout.
    dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), win.width, win.height);
    addChild(dim, -1);
    // The layout has to be built before the find calls below can return its components.
    buildDeclared(sceneId);
    list = find<KPScrollView>("ScrollView");
    if (list) {
        list->setClipAble(true);
        list->registerMoveEnvent(this, ENGINE_CALLFUNC_O(BaoGuoLayer::onscrollMove));
        list->registerPageChangeEvent(this, ENGINE_CALLFUNC_O(BaoGuoLayer::onPageChanged));
    }
    // The window opens on the all view, so its tab takes the pressed look. The same call swaps the
    // look back later, hence exactly one call for each change of state.
    currentTab = find<KPButton>("Button1");
    if (currentTab)
        currentTab->revertNormalAndPressImage();
    resetUI(bagrules::kAllItems, 1);
    EventManager* bus = EventManager::shareEventManager();
    bus->registerEvent(GameEvents::ItemInfoFlush::kName, this, ENGINE_CALLFUNC_O(BaoGuoLayer::onItemFlush));
    GameEvents::listen<&BaoGuoLayer::onBgEvent>(this);
    bus->registerEvent(GameEvents::AddBoxTrue::kName, this, ENGINE_CALLFUNC_O(BaoGuoLayer::addBoxFish));
    bus->registerEvent(GameEvents::AddBoxFalse::kName, this, ENGINE_CALLFUNC_O(BaoGuoLayer::addBoxDefeated));
    // A sale's gold comes with the role push after the bag change: the purse follows it too.
    bus->registerEvent(GameEvents::RoleInfoFlush::kName, this, ENGINE_CALLFUNC_O(BaoGuoLayer::showPurse));
    return true;
}

// Names such as "item5" come back in the next drawing, so the old bindings and panels go before
// resetUI binds and adds new ones.
void BaoGuoLayer::clearPages() {
    drawnrows::clear(getUILayer(), registered, pages);
}

// Redraws everything for a filter at a 1-based page. Filter and page are stored before the early
// return, so they hold even when the layout has no scroll view.
void BaoGuoLayer::resetUI(int newFilter, int page) {
    filter = newFilter;
    currentPage = page;
    UILayer* ui = getUILayer();
    if (!list || !ui)
        return;
    list->resetScrollSize();
    list->setDirection(1);
    list->setPage(true);
    clearPages();

    const std::vector<ItemInfo*> items =
        filter == bagrules::kAllItems ? ItemManager::getAllItems() : ItemManager::getItemsByType(filter);
    const bagrules::Pages drawn = bagrules::pagesFor(filter, ItemManager::getPageCount(), ItemManager::getMaxCount(),
                                                     static_cast<int>(items.size()));
    pageTotal = drawn.pages;

    // box_Panel is the pattern for a page: it is hidden itself, and its clones are shown.
    auto* templ = uifind::required<KPComponent>(list, "box_Panel", "bagUI/bag.json");
    if (!templ)
        return;
    templ->setVisible(false);
    const float width = templ->getSize().width;
    const engine::Vec2 origin = templ->getOriginalPosition();
    const int perPage = bagrules::kSlotsPerPage;
    for (int i = 0; i < pageTotal; ++i) {
        KPComponent* panel = templ->clone();
        if (!panel)
            continue;
        panel->setVisible(true);
        panel->setName(std::to_string(i + 1));
        // Pages stand side by side: with a width of 600 they start at 0, 600 and 1200 from the
        // pattern's place.
        panel->setPosition(origin + engine::Vec2(width * static_cast<float>(i), 0));
        list->addChild(panel, 0, 0);
        panel->setParentScroll(list);
        pages.push_back(panel);
        // A page whose 18 slots are all open needs no locks.
        if (perPage * (i + 1) <= drawn.usable)
            continue;
        // With 20 usable slots the second page (i = 1) starts at 20 - 18 + 1 = 3, so boxes 3 to 18
        // get locks. The floor of 1 covers a page that lies wholly beyond the open slots.
        for (int k = std::max(drawn.usable - perPage * i + 1, 1); k <= perPage; ++k) {
            auto* box = uifind::required<KPComponent>(panel, "box" + std::to_string(k), "bag page");
            KPImageView* lock = KPImageView::createWithFrameName("suodinggezi.png");
            if (!box || !lock)
                continue;
            const std::string name = "weijiesuo" + std::to_string(k);
            lock->setName(name);
            lock->setPosition(box->getPosition());
            lock->setParentScroll(list);
            panel->addChild(lock, box->getZOrder() + 1);
            // The locks share one handler, which does not look at which of them was tapped. The
            // pressed binding is needed too, as it clears the scrolling flag.
            ui->registerReleasedEvent(name, this, ENGINE_CALLFUNC_O(BaoGuoLayer::onAddBoxClicked));
            ui->registerPressedEvent(name, this, ENGINE_CALLFUNC_O(BaoGuoLayer::onPressed));
            registered.push_back(name);
        }
    }

    DateTemplate* tables = DateTemplate::shareDateTemplate();
    for (std::size_t j = 0; j < items.size(); ++j) {
        // Items are packed in list order, whatever their slot numbers: j = 20 goes to page index
        // 1, box 20 % 18 + 1 = 3.
        const ItemInfo* item = items[j];
        const std::size_t pageIndex = j / perPage;
        if (pageIndex >= pages.size())
            break;
        auto* box = uifind::required<KPComponent>(pages[pageIndex], "box" + std::to_string(j % perPage + 1), "bag page");
        if (!box)
            continue;
        // An item without a row is still drawn with the placeholder and can be tapped, but it gets
        // no count.
        const PropTemplate* row = tables->findPropTemplateById(item->templateId);
        if (!row)
            engine::logWarning("bag: item %s has no row in the item table", item->templateId.c_str());
        KPImageView* picture = KPImageView::createImageName(
            row ? "items/" + row->icon + ".png" : std::string(kPlaceholderIcon), sceneId, true);
        if (!picture)
            continue;
        // Name and data carry the item's own slot, not its place on screen. onItemClicked reads
        // the slot and the template id back from here.
        const std::string name = "item" + std::to_string(item->slot);
        picture->setName(name);
        picture->userInts = {item->slot, item->count};
        picture->userTexts = {item->templateId};
        picture->setPosition(box->getPosition());
        picture->setParentScroll(list);
        KPComponent* parent = pages[pageIndex];
        parent->addChild(picture, box->getZOrder() + 1);
        ui->registerReleasedEvent(name, this, ENGINE_CALLFUNC_O(BaoGuoLayer::onItemClicked));
        ui->registerPressedEvent(name, this, ENGINE_CALLFUNC_O(BaoGuoLayer::onPressed));
        registered.push_back(name);
        if (row && row->stackable == 1) {
            engine::log("itemInfo->count %d", item->count);
            KPLabel* count = KPLabel::create("Helvetica-Bold", 20, std::to_string(item->count));
            if (count) {
                const engine::Size boxSize = box->getSize();
                // Anchored at its bottom right corner, so a longer number grows to the left. A box
                // 100 wide centred at x = 200 puts the right edge at 200 + 50 - 15 = 235.
                count->setAnchorPoint(engine::Vec2(1, 0));
                count->setTextColor(38, 50, 56);  // ink: the slot is cream
                count->setPosition(engine::Vec2(box->getPositionX() + boxSize.width / 2 - 15,
                                                box->getPositionY() - boxSize.height / 2.2f));
                parent->addChild(count, box->getZOrder() + 2);
            }
        }
    }

    showPurse(nullptr);

    // The requested page may no longer hold items: page 3 with 30 items left becomes page 2,
    // unless stay is set.
    currentPage = bagrules::pageShown(page, static_cast<int>(items.size()), pageTotal, stay);
    // The flag serves a single redraw; left set, it would hold later redraws on empty pages.
    stay = false;
    list->changePage(currentPage);
    showCounter();
}

// Used both as an event handler and directly with nullptr, so the argument is ignored.
void BaoGuoLayer::showPurse(engine::Ref*) {
    if (auto* gold = find<KPLabel>("gold_Label"))
        gold->setText(std::to_string(RoleInfoManager::getGold()));
    if (auto* diamonds = find<KPLabel>("sj_Label"))
        diamonds->setText(std::to_string(RoleInfoManager::getDiamond()));
}

void BaoGuoLayer::showCounter() {
    if (auto* label = find<KPLabel>("page_Label"))
        label->setText(std::to_string(currentPage) + "/" + std::to_string(pageTotal));
}

void BaoGuoLayer::setBgVisible(bool visible) {
    if (dim)
        dim->setVisible(visible);
}

bool BaoGuoLayer::isDimVisible() const { return dim && dim->isVisible(); }

void BaoGuoLayer::onCloseButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    // Comes last, since the window may be destroyed by it.
    removeFromParentAndCleanup(true);
}

// The five tabs share this handler and are told apart by component name. Pressing the current tab
// redraws at page 1 but leaves the pictures alone, as a second swap would make it look unselected.
void BaoGuoLayer::onChangeBagClicked(engine::Ref* sender) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    auto* button = dynamic_cast<KPButton*>(sender);
    if (!button)
        return;
    for (int t = 0; t < 5; ++t) {
        if (button->getComponentName() != kTabs[t])
            continue;
        resetUI(kTabFilters[t], 1);
        if (button != currentTab) {
            if (currentTab)
                currentTab->revertNormalAndPressImage();
            button->revertNormalAndPressImage();
            currentTab = button;
        }
        return;
    }
}

// Does nothing on page 1; nextButtonClicked likewise stops at pageTotal.
void BaoGuoLayer::preButtonClicked(engine::Ref*) {
    if (!list || currentPage < 2)
        return;
    list->changePage(currentPage - 1);
    currentPage -= 1;
    showCounter();
}

void BaoGuoLayer::nextButtonClicked(engine::Ref*) {
    if (!list || currentPage >= pageTotal)
        return;
    list->changePage(currentPage + 1);
    currentPage += 1;
    showCounter();
}

void BaoGuoLayer::onPageChanged(engine::Ref*) {
    if (!list)
        return;
    // Keeps the counter within 1 to pageTotal: a reported page of 0 is shown as 1.
    currentPage = std::max(1, std::min(pageTotal, list->currentPage));
    showCounter();
}

void BaoGuoLayer::onscrollMove(engine::Ref*) { scrolling = true; }

// Each press on an item or lock starts as a tap; onscrollMove turns it into a drag, and the
// release handlers then ignore it.
void BaoGuoLayer::onPressed(engine::Ref*) { scrolling = false; }

void BaoGuoLayer::onItemClicked(engine::Ref* sender) {
    auto* picture = dynamic_cast<KPComponent*>(sender);
    if (scrolling || !picture || !list || picture->userInts.empty() || picture->userTexts.empty())
        return;
    // A picture outside the visible part of the scroll view must not open its popup.
    if (!list->isInLayerArea(picture->getWorldPoint()))
        return;
    const int slot = picture->userInts[0];
    addChild(TipInfoLayer::create(sceneId, picture->userTexts[0], slot), 1);
    engine::log("onItemClicked index:%d", slot);
}

void BaoGuoLayer::onAddBoxClicked(engine::Ref*) {
    if (scrolling)
        return;
    // Forgets an earlier grant, so that only the answer to this prompt can hold the page.
    stay = false;
    addChild(promptBoxLayer::create(sceneId, "000", 0, promptBoxLayer::kExpand), 1);
}

// Redraws with the same filter and page, so a bag change does not throw the player back to the
// start.
void BaoGuoLayer::onItemFlush(engine::Ref*) { resetUI(filter, currentPage); }

// A hide value of 0 shows the dim and any other hides it; the window itself stays as it is.
void BaoGuoLayer::onBgEvent(const GameEvents::BgLayer& event) { setBgVisible(event.hide == 0); }

// Only marks the grant. The page is kept when the item event that redraws the bag comes after this
// one.
void BaoGuoLayer::addBoxFish(engine::Ref*) { stay = true; }

void BaoGuoLayer::addBoxDefeated(engine::Ref*) { stay = false; }
