/*
 * Sells stamina for diamonds and, when diamonds are short, offers the way to the shop. BuyTiliUI
 * looks up the price at opening, and onBuy runs its checks before sending a single request and
 * covering the prompt with a busy overlay. A role push then closes the prompt, while a refusal, a
 * lost link or the time-out goes through endWait, which makes it usable again. DiamondPrompt takes
 * the prompt's place on the same parent and opens the shop when confirmed.
 */
#include "gameComponet/ui/layer/BuyTiliUI.h"

#include "app/EventManager.h"
#include "data/DateTemplate.h"
#include "data/TlTemplate.h"
#include "data/ZymsTemplate.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/layer/ShoopUI.h"
#include "gameComponet/ui/layer/ShopRules.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "net/Head.h"
#include "net/messages/SessionMessages.h"
#include "scenes/ScreenTips.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

// ---- the stamina prompt ----

const ScreenDeclaration* BuyTiliUI::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "mainUI/buyTiliPrompt.json";
        d.touchPriority = touchprio::kPromptLayout;
        d.shade = 128;
        d.handlers = {released("closeButton", &BuyTiliUI::onClose), released("buyButton", &BuyTiliUI::onBuy)};
        return d;
    }();
    return &declared;
}

BuyTiliUI* BuyTiliUI::create(int sceneId) {
    auto* prompt = new BuyTiliUI();
    return engine::autoreleasedIfInitialised(prompt, prompt->init() && prompt->initLayer(sceneId));
}

// initLayer registers with both the event manager and the service, so both have to forget this
// object.
BuyTiliUI::~BuyTiliUI() {
    EventManager::shareEventManager()->unregisterEvent(this);
    Service::shareService()->unRegisterAllResponse(this);
}

bool BuyTiliUI::initLayer(int id) {
    sceneId = id;
    buildDeclared(sceneId);
    priceLabel = find<KPLabel>("Label_8");
    // The price depends on how many purchases were already made. The row found here is kept, so
    // onBuy compares the diamonds with the same price the label shows.
    const int number = shoprules::staminaPurchaseNumber(RoleInfoManager::getBuyTiliCount());
    priceRow = shoprules::staminaPriceRow(DateTemplate::shareDateTemplate()->findZymsTemplate(), number);
    if (priceRow && priceLabel)
        priceLabel->setText(std::to_string(priceRow->diamondPrice));
    // The prompt still opens without a price; onBuy is where the purchase is refused.
    if (!priceRow)
        engine::logWarning("stamina: no price row for purchase %d", number);
    GameEvents::listen<&BuyTiliUI::onRoleInfo>(this);
    GameEvents::listen<&BuyTiliUI::onLinkLost>(this);
    // Heard before the scene base, which then shows the refusal's text.
    Service::shareService()->regiseterResponse(ErrorNotify::kNumber, this, false);
    return true;
}

// Each check ends the attempt before anything is sent: a running request, a guest, full stamina,
// no price, too few diamonds. Only the full and the too-few cases close the prompt.
void BuyTiliUI::onBuy(engine::Ref*) {
    // One request until its answer or its time-out, however often the button is pressed.
    if (waiting)
        return;
    if (ScreenTips::refuseGuest())
        return;
    const TlTemplate* settings = DateTemplate::shareDateTemplate()->findTiliTemplate();
    // Without settings the cap is 0, so stamina of 0 or more counts as full and nothing is bought.
    const int cap = settings ? settings->maxStamina : 0;
    if (RoleInfoManager::getTili() >= cap) {
        PopupHost::showTip("体力已满，无法购买!", GameEvents::TipInfo::kModal);
        removeFromParentAndCleanup(true);
        return;
    }
    if (!priceRow) {
        // No price to compare with: nothing is bought at an unknown price.
        PopupHost::showTip("暂时无法购买体力");
        return;
    }
    // Having exactly the price is enough: at a price of 50, 50 diamonds pass and 49 bring up the
    // diamond prompt.
    if (RoleInfoManager::getDiamond() < priceRow->diamondPrice) {
        // The diamond prompt goes on the parent, because a child of this prompt would vanish with
        // it just below.
        engine::Node* parent = getParent();
        if (parent)
            if (DiamondPrompt* prompt = DiamondPrompt::create(sceneId))
                parent->addChild(prompt, zorder::kRaisedOnOpener);
        removeFromParentAndCleanup(true);
        return;
    }
    // Set before sending, so an answer is recognised as belonging to a wait and further presses
    // are ignored.
    waiting = true;
    Service::shareService()->senBuyPhysicalRequest();
    // The overlay is only for show: if it cannot be created, waiting still blocks a second
    // request.
    if (LoadLayer* busy = LoadLayer::create(sceneId)) {
        overlay = busy;
        addChild(busy, zorder::kWindowPage);
    }
    // Without this timer a request that is never answered would leave the button dead until the
    // prompt is closed.
    scheduleOnce(ENGINE_SCHEDULE(BuyTiliUI::onPurchaseTimeout), kPurchaseTimeout);
}

// The server's role push answers the purchase (and any role push closes the prompt).
void BuyTiliUI::onRoleInfo(const GameEvents::RoleInfoFlush&) {
    // The overlay is a child of the prompt and goes with it, so no endWait is needed here.
    removeFromParentAndCleanup(true);
}

void BuyTiliUI::onPurchaseTimeout(float) { endWait(); }

// Only the message number is compared, so any error notice that arrives during the wait ends it.
// Outside a wait it is ignored.
void BuyTiliUI::responseCallBack(Head* head, IMsgBody*) {
    if (head && head->msgNumber == ErrorNotify::kNumber && waiting)
        endWait();
}

void BuyTiliUI::onLinkLost(const GameEvents::NetworkError&) {
    if (waiting)
        endWait();
}

// The prompt stays open: the player may try again or close it.
void BuyTiliUI::endWait() {
    // Undoes everything onBuy set up for the wait.
    waiting = false;
    // A timer left from a refused request would otherwise run on and cut short the wait of the
    // next attempt.
    unschedule(ENGINE_SCHEDULE(BuyTiliUI::onPurchaseTimeout));
    if (overlay) {
        overlay->removeFromParentAndCleanup(true);
        // Cleared after removal, so a later call does not remove the same overlay again.
        overlay.reset();
    }
}

void BuyTiliUI::onClose(engine::Ref*) {
    removeFromParentAndCleanup(true);
}

// ---- not enough diamonds ----

const ScreenDeclaration* DiamondPrompt::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "mainUI/diamondPrompt.json";
        d.touchPriority = touchprio::kPromptLayout;
        d.shade = 128;
        d.handlers = {released("closeButton", &DiamondPrompt::onClose),
                      released("confirmButton", &DiamondPrompt::onConfirm)};
        return d;
    }();
    return &declared;
}

DiamondPrompt* DiamondPrompt::create(int sceneId) {
    auto* prompt = new DiamondPrompt();
    return engine::autoreleasedIfInitialised(prompt, prompt->init() && prompt->initLayer(sceneId));
}

bool DiamondPrompt::initLayer(int id) {
    sceneId = id;
    buildDeclared(sceneId);
    return true;
}

// Opens the shop on the prompt's own parent, so that it outlives the prompt. Without a parent, or
// if the shop cannot be created, confirming just closes the prompt.
void DiamondPrompt::onConfirm(engine::Ref*) {
    if (engine::Node* parent = getParent())
        if (ShoopUI* shop = ShoopUI::create(sceneId, 2))
            parent->addChild(shop, zorder::kRaisedOnOpener);
    removeFromParentAndCleanup(true);
}

void DiamondPrompt::onClose(engine::Ref*) {
    removeFromParentAndCleanup(true);
}
