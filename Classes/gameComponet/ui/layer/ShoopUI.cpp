/*
 * Runs a window with five tab buttons that shows one freshly built goods page at a time and keeps
 * the purse labels in step with role and item events. A tab click ends in openTab, which has
 * setButtonState take down the old page while the old tab number is still stored, then records the
 * new number and attaches the new page. A ShopBuy event starts a wait with a busy flag, an overlay
 * and a timer. Role and item events, an error reply, a lost link and the timer all finish it
 * through endWait, which may also run when nothing waits.
 */
#include "gameComponet/ui/layer/ShoopUI.h"

#include "app/EventManager.h"
#include "app/GameInfo.h"
#include "app/SoundManager.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/FitText.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/ShopPages.h"
#include "gameComponet/ui/layer/ShopRules.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "net/Head.h"
#include "net/messages/SessionMessages.h"
#include "scenes/ScreenTips.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {

// In the order of the Tab values less one, because tabs and pages are indexed with tab - 1:
// kDiamonds is 4, so its button is entry 3, "crystalButton".
const char* const kTabButtons[5] = {"allCommodityButton", "consumablesButton", "equipButton", "crystalButton",
                                    "exchangeButton"};
// Between a purse amount and what follows it.
constexpr float kPurseGap = 6.f;

}  // namespace

const ScreenDeclaration* ShoopUI::declaration() const {
    // Built on the first call and kept for the rest of the run, so the returned pointer stays
    // valid and all shop windows share it.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "shoopUI/shoopUI.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.shade = 128;
        d.handlers = {released("closeButton", &ShoopUI::onClose),
                      released("allCommodityButton", &ShoopUI::onAllCommodity),
                      released("consumablesButton", &ShoopUI::onConsumables),
                      released("equipButton", &ShoopUI::onEquip), released("crystalButton", &ShoopUI::onCrystal),
                      released("exchangeButton", &ShoopUI::onExchange)};
        return d;
    }();
    return &declared;
}

ShoopUI* ShoopUI::create(int sceneId, int startTab) {
    auto* window = new ShoopUI();
    // The && keeps the order: initLayer runs only once init() has succeeded.
    return engine::autoreleasedIfInitialised(window, window->init() && window->initLayer(sceneId, startTab));
}

ShoopUI::~ShoopUI() {
    // The window registers itself by pointer in initLayer. Both registrations have to go before
    // the object does, or a later event or reply would be delivered to a destroyed window.
    EventManager::shareEventManager()->unregisterEvent(this);
    Service::shareService()->unRegisterAllResponse(this);
}

bool ShoopUI::initLayer(int id, int startTab) {
    sceneId = id;
    // With no tab stored, the first openTab finds no old page or button to put back.
    tab = kNoTab;
    buildDeclared(sceneId);
    for (int i = 0; i < 5; ++i)
        tabs[i] = find<KPButton>(kTabButtons[i]);
    normalPanel = find<KPPanel>("normalPanel");
    // The labels are looked up only inside a panel that was found, so a non-null diamondLabel
    // implies a non-null normalPanel. setNormalLabel relies on this when it reads the panel's
    // width; exchangeLabel and exchangePanel are paired in the same way.
    if (normalPanel) {
        goldLabel = uifind::required<KPLabel>(normalPanel, "goldLabel", "shoopUI");
        diamondLabel = uifind::required<KPLabel>(normalPanel, "diamondLabel", "shoopUI");
        diamondIcon = uifind::required<KPComponent>(normalPanel, "Image_7_0", "shoopUI");
    }
    exchangePanel = find<KPPanel>("exchangePanel");
    if (exchangePanel) {
        if (auto* icon = uifind::required<KPImageView>(exchangePanel, "Image_7_1", "shoopUI"))
            icon->changeFrameName("suipian.png");
        exchangeLabel = uifind::required<KPLabel>(exchangePanel, "exchangeLabel", "shoopUI");
        exchangePanel->setVisible(false);
    }
    // The events only report later changes, so the amounts held now are written once by hand.
    setNormalLabel();
    setExchangeLabel();
    GameEvents::listen<&ShoopUI::onRoleInfoChanged>(this);
    GameEvents::listen<&ShoopUI::onSPInfoChanged>(this);
    GameEvents::listen<&ShoopUI::onLoadLyer>(this);
    GameEvents::listen<&ShoopUI::onLinkLost>(this);
    // Heard before the scene base, which then shows the refusal's text.
    Service::shareService()->regiseterResponse(ErrorNotify::kNumber, this, false);
    // The opener's tab, as a click on it (its sound included).
    if (startTab == 0)
        onAllCommodity(tabs[0]);
    else if (startTab == 1)
        onConsumables(tabs[1]);
    else if (startTab == 2) {
        // A guest can't pay: the shop opens on its goods instead of the refused diamond tab.
        if (GameInfo::shareGameInfo()->playMode == PLAY_MODE_GUEST)
            onAllCommodity(tabs[0]);
        else
            onCrystal(tabs[3]);
    }
    return true;
}

void ShoopUI::onAllCommodity(engine::Ref* sender) { openTab(kAllGoods, sender); }
void ShoopUI::onConsumables(engine::Ref* sender) { openTab(kConsumables, sender); }
void ShoopUI::onEquip(engine::Ref* sender) { openTab(kEquipment, sender); }
void ShoopUI::onExchange(engine::Ref* sender) { openTab(kExchange, sender); }

// The refusal comes before openTab, so a refused click leaves the current tab, its page and its
// button as they were.
void ShoopUI::onCrystal(engine::Ref* sender) {
    // Real money: a guest has no account to credit.
    if (ScreenTips::refuseGuest())
        return;
    openTab(kDiamonds, sender);
}

// newTab must be 1 to 5, since it indexes pages directly. Clicking the tab that is already open
// goes the same way: its page is removed and built again.
void ShoopUI::openTab(int newTab, engine::Ref* sender) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    // Has to run before tab is overwritten, as it finds the page and button to put back by the old
    // number.
    setButtonState();
    if (auto* button = dynamic_cast<KPButton*>(sender))
        button->revertNormalAndPressImage();
    tab = newTab;
    setLabelState();
    engine::Node* page = nullptr;
    switch (newTab) {
    case kAllGoods: page = AllCommodity::create(sceneId); break;
    case kConsumables: page = Consumables::create(sceneId); break;
    case kEquipment: page = Equip::create(sceneId); break;
    case kDiamonds: page = Crystal::create(sceneId); break;
    case kExchange: page = Exchange::create(sceneId); break;
    default: break;
    }
    // A page that could not be created is stored as null. The tab still counts as open, and
    // setButtonState skips the missing page on the next change.
    pages[newTab - 1] = page;
    if (page)
        addChild(page);
}

void ShoopUI::setButtonState() {
    if (tab < 1 || tab > 5)
        return;
    if (engine::Node* page = pages[tab - 1]) {
        // The child list owns the page, so removal may destroy it; the pointer is cleared straight
        // after so that currentPage() can't return a dead one.
        page->removeFromParentAndCleanup(true);
        pages[tab - 1] = nullptr;
    }
    if (tabs[tab - 1])
        tabs[tab - 1]->revertNormalAndPressImage();
}

void ShoopUI::setLabelState() {
    const bool fragments = tab == kExchange;
    if (normalPanel)
        normalPanel->setVisible(!fragments);
    if (exchangePanel)
        exchangePanel->setVisible(fragments);
}

// A rich purse is drawn smaller rather than over the diamond icon or out of its panel.
void ShoopUI::setNormalLabel() {
    if (goldLabel) {
        goldLabel->setText(std::to_string(RoleInfoManager::getGold()));
        // The room is measured from the label's original position, so repeated updates start from
        // the same place. With the label starting at 40 and the icon's left edge at 160, the text
        // gets 40 to 154.
        if (diamondIcon)
            fittext::fitLabel(goldLabel, goldLabel->getOriginalPosition().x, fittext::leftOf(diamondIcon) - kPurseGap);
    }
    if (diamondLabel) {
        diamondLabel->setText(std::to_string(RoleInfoManager::getDiamond()));
        fittext::fitLabel(diamondLabel, diamondLabel->getOriginalPosition().x, normalPanel->getSize().width - kPurseGap);
    }
}

void ShoopUI::setExchangeLabel() {
    if (exchangeLabel) {
        exchangeLabel->setText(std::to_string(shoprules::fragmentsHeld()));
        fittext::fitLabel(exchangeLabel, exchangeLabel->getOriginalPosition().x, exchangePanel->getSize().width - kPurseGap);
    }
}

// The purchase has no reply of its own: the role and item pushes are its answer. Only this
// window's own wait ends on them; other windows' busy overlays are not touched.
void ShoopUI::onRoleInfoChanged(const GameEvents::RoleInfoFlush&) {
    setNormalLabel();
    endWait();
}

void ShoopUI::onSPInfoChanged(const GameEvents::ItemInfoFlush&) {
    setExchangeLabel();
    endWait();
}

void ShoopUI::onLoadLyer(const GameEvents::ShopBuy&) {
    // A wait still running is ended first. Otherwise its overlay would stay on the window once the
    // pointer is replaced. It must also precede busy = true, because endWait clears that flag.
    endWait();
    busy = true;
    overlay = LoadLayer::create(sceneId);
    if (overlay) {
        // Closed by this shop's own answer, not by whichever screen next closes its busy cover.
        overlay->resetCloseEvent(GameEvents::RoleInfoFlush::kName);
        addChild(overlay, zorder::kWindowPage);
    }
    // Started even if no overlay could be made, so that busy is cleared in that case too.
    scheduleOnce(ENGINE_SCHEDULE(ShoopUI::onPurchaseTimeout), kPurchaseTimeout);
}

// The purchase was refused (or something else was): no push will answer it.
void ShoopUI::responseCallBack(Head* head, IMsgBody*) {
    if (head && head->msgNumber == ErrorNotify::kNumber && busy)
        endWait();
}

// Without the link no answer can come.
void ShoopUI::onLinkLost(const GameEvents::NetworkError&) { endWait(); }

void ShoopUI::onPurchaseTimeout(float) {
    engine::logWarning("shop: no answer to the purchase; the next one may be sent");
    endWait();
}

void ShoopUI::endWait() {
    busy = false;
    unschedule(ENGINE_SCHEDULE(ShoopUI::onPurchaseTimeout));
    // The RefPtr keeps the overlay alive even if it has already left the child list by itself, so
    // the pointer is still valid here. It is let go only after the removal.
    if (overlay) {
        overlay->removeFromParentAndCleanup(true);
        overlay.reset();
    }
}

void ShoopUI::onClose(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    // Kept last: removal may destroy the window, so no member may be touched after it.
    removeFromParentAndCleanup(true);
}
