/*
 * Lets the player pick a quantity of one good and sends the purchase or exchange. initLayer looks
 * up the good, works out from the current balances how many units are affordable, and fills the
 * card. The left and right buttons move the quantity within that limit, and setGold redraws the
 * total after each step. onBuy sends at most one request and then closes the prompt without
 * waiting for the answer.
 */
#include "gameComponet/ui/layer/BuyPromptUI.h"

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/SoundManager.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/FitText.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/layer/ShoopUI.h"
#include "gameComponet/ui/layer/ShopRules.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "scenes/ScreenTips.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {

// Gap kept between the end of the good's name and the right edge of the card.
constexpr float kCardMargin = 24.f;

// The shop window the prompt stands in, if any (its page's parent).
ShoopUI* shopAbove(engine::Node* node) {
    // Climbs from the parent towards the root and returns the nearest shop; null when the prompt
    // was opened elsewhere, in which case onBuy has no busy state to check.
    for (engine::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
        if (auto* shop = dynamic_cast<ShoopUI*>(n))
            return shop;
    return nullptr;
}

}  // namespace

const ScreenDeclaration* BuyPromptUI::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "shoopUI/buyPrompt.json";
        d.touchPriority = touchprio::kDetailsLayout;
        d.shade = 128;
        d.handlers = {released("closeButton", &BuyPromptUI::onClose), released("leftButton", &BuyPromptUI::onLeft),
                      released("rightButton", &BuyPromptUI::onRight), released("buyButton", &BuyPromptUI::onBuy)};
        return d;
    }();
    return &declared;
}

BuyPromptUI* BuyPromptUI::create(int sceneId, const std::string& goodId, int kind) {
    auto* prompt = new BuyPromptUI();
    return engine::autoreleasedIfInitialised(prompt, prompt->init() && prompt->initLayer(sceneId, goodId, kind));
}

// A missing item row gives 0, so setGold can run without a good and shows a total of 0.
int BuyPromptUI::unitPrice() const {
    return good ? shoprules::unitPrice(*good, kind) : 0;
}

bool BuyPromptUI::initLayer(int id, const std::string& itemId, int purchaseKind) {
    sceneId = id;
    goodId = itemId;
    good = DateTemplate::shareDateTemplate()->findPropTemplateById(itemId);
    quantity = 1;
    most = 0;
    // Any kind other than kExchange is treated as a purchase, so the later code sees just these
    // two values.
    kind = purchaseKind == shoprules::kExchange ? shoprules::kExchange : shoprules::kBuy;
    buildDeclared(sceneId);
    buyButton = find<KPButton>("buyButton");
    if (buyButton)
        buyButton->userTexts.push_back(itemId);
    quantityLabel = find<KPLabel>("itemNumberLabel");
    if (!good)
        engine::logWarning("shop: no item row %s; nothing can be bought", itemId.c_str());
    else
        most = shoprules::mostUnits(kind, good->shopCurrency, RoleInfoManager::getGold(),
                                    RoleInfoManager::getDiamond(), shoprules::fragmentsHeld(), unitPrice());
    // Nothing affordable: a quantity of 0 makes onRight stop at most and onBuy send nothing, while
    // the card can still be read.
    if (most < 1) {
        quantity = 0;
        if (quantityLabel)
            quantityLabel->setText("0");
    }
    if (auto* name = find<KPLabel>("itemNameLabel")) {
        name->setText(good ? good->name : std::string());
        // A long name stays on the prompt's card.
        if (auto* card = find<KPComponent>("promptBG"))
            fittext::fitLabel(name, name->getOriginalPosition().x, fittext::rightOf(card) - kCardMargin);
    }
    if (auto* scroll = find<KPScrollView>("ScrollView")) {
        scroll->setClipAble(true);
        scroll->resetScrollSize();
        if (auto* text = uifind::required<KPLabelColor>(scroll, "describeLabel", "buyPrompt")) {
            text->setWidth(300);
            text->setText(good ? good->description : std::string(), 1);
        }
    }
    if (good)
        if (KPComponent* frame = find<KPComponent>("itemPanel"))
            if (KPImageView* picture = KPImageView::createImageName("items/" + good->icon + ".png", sceneId, true)) {
                frame->addChild(picture);
                const engine::Size size = frame->getContentSize();
                picture->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            }
    currencyIcon = find<KPImageView>("goldImage");
    // When no frame is named for this currency, the icon keeps the picture from the layout.
    if (currencyIcon && good)
        if (const char* frame = shoprules::totalCurrencyFrame(kind, good->shopCurrency))
            currencyIcon->changeFrameName(frame);
    totalLabel = find<KPLabel>("goldLabel");
    // Needs the labels, icon and button found above, so it runs last.
    setGold();
    return true;
}

// Shows quantity times unit price and centres icon and number as one group on the buy button. With
// the button at x = 300, an icon 40 wide and a label 60 wide, the group is 40 + 60 + 20 = 120
// wide: the icon's centre lands at 300 - 60 + 20 = 260, the label's at 260 + 20 + 20 + 30 = 330.
void BuyPromptUI::setGold() {
    // 64-bit: 99 of a dear good must not wrap.
    const int64_t total = static_cast<int64_t>(quantity) * unitPrice();
    if (totalLabel)
        totalLabel->setText(std::to_string(total));
    if (!totalLabel || !currencyIcon || !buyButton)
        return;
    const float x = buyButton->getPositionX();
    const float iconWidth = currencyIcon->getSize().width;
    // Read after setText, because the width depends on the number's digits.
    const float labelWidth = totalLabel->getSize().width;
    const float iconX = x - (iconWidth + labelWidth + 20) / 2 + iconWidth / 2;
    currencyIcon->setPosition(engine::Vec2(iconX, currencyIcon->getPositionY()));
    totalLabel->setPosition(engine::Vec2(iconX + 20 + iconWidth / 2 + labelWidth / 2, currencyIcon->getPositionY()));
}

// The lower end is 0, not 1; at 0 onBuy sends nothing.
void BuyPromptUI::onLeft(engine::Ref*) {
    if (quantity <= 0)
        return;
    --quantity;
    if (quantityLabel)
        quantityLabel->setText(std::to_string(quantity));
    setGold();
}

void BuyPromptUI::onRight(engine::Ref*) {
    // The fixed limit is tested before the affordable one, so only it brings a message. With a
    // limit of 99, a player at 99 sees the tip, while one who can afford 20 simply stays at 20.
    if (quantity > shoprules::kMostPerPurchase - 1) {
        PopupHost::showTip("购买数量超出限制");
        return;
    }
    if (quantity >= most)
        return;
    ++quantity;
    if (quantityLabel)
        quantityLabel->setText(std::to_string(quantity));
    setGold();
}

void BuyPromptUI::onBuy(engine::Ref*) {
    if (sent || !good)
        return;
    // A guest has no account on the server to charge, and is told so whatever the quantity.
    if (ScreenTips::refuseGuest() || quantity <= 0)
        return;
    // One purchase at a time: the shop's busy overlay can be tapped away before its answer comes.
    ShoopUI* shop = shopAbove(this);
    // Leaves the prompt open with sent still false, so the button works again once the shop is
    // free.
    if (shop && shop->isBusy())
        return;
    // Set before the event and the request go out, so another release of the button cannot send a
    // second purchase.
    sent = true;
    EventManager::shareEventManager()->fireEvent(GameEvents::ShopBuy::kName);
    Service::shareService()->sendShopBuyRequest(kind, goodId, quantity);
    SoundManager::shareSoundManager()->playEffect("sou_00006.wav");
    // Comes after the request has read kind, goodId and quantity, since the prompt may be
    // destroyed here.
    removeFromParentAndCleanup(true);
}

void BuyPromptUI::onClose(engine::Ref*) {
    removeFromParentAndCleanup(true);
}
