/*
 * Shows one item's picture, name and description, and leads from there to the sale prompt.
 * initLayer looks the item up in the table and fills the card; the slot decides whether it acts as
 * a bag popup, with a shade and possibly a sell button, or as a read-only tip. Selling keeps this
 * layer alive as the parent of the sale prompt, while cancelling removes it.
 */
#include "gameComponet/ui/layer/TipInfoLayer.h"

#include "app/GameEvents.h"
#include "app/SoundManager.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/ui/layer/FitText.h"
#include "gameComponet/ui/layer/promptBoxLayer.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"

namespace {
// Stands in for the picture when the table has no row for the item.
const char* const kPlaceholderIcon = "items/pic_00001.png";
constexpr float kCardMargin = 24.f;
}

const ScreenDeclaration* TipInfoLayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "bagUI/bagDetails.json";
        d.touchPriority = -9;
        return d;
    }();
    return &declared;
}

TipInfoLayer* TipInfoLayer::create(int sceneId, const std::string& itemId) {
    return create(sceneId, itemId, kReadOnly);
}

TipInfoLayer* TipInfoLayer::create(int sceneId, const std::string& itemId, int slot) {
    auto* tip = new TipInfoLayer();
    // initLayer runs only after init has succeeded, since && stops at the first failure.
    return engine::autoreleasedIfInitialised(tip, tip->init() && tip->initLayer(sceneId, itemId, slot));
}

std::string TipInfoLayer::nameOf(const std::string& id) {
    const PropTemplate* row = DateTemplate::shareDateTemplate()->findPropTemplateById(id);
    return row ? row->name : "未知物品";
}

std::string TipInfoLayer::descriptionOf(const std::string& id) {
    const PropTemplate* row = DateTemplate::shareDateTemplate()->findPropTemplateById(id);
    return row ? row->description : "没有找到这个物品。";
}

bool TipInfoLayer::initLayer(int id, const std::string& item, int itemSlot) {
    sceneId = id;
    itemId = item;
    slot = itemSlot;
    const PropTemplate* row = DateTemplate::shareDateTemplate()->findPropTemplateById(itemId);
    if (!row)
        engine::logWarning("item detail: no item %s", itemId.c_str());
    // Only a popup opened with a slot adds its own shade; z -1 draws it beneath this layer's other
    // content.
    if (slot != kReadOnly) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 180), win.width, win.height);
        addChild(dim, -1);
    }
    buildDeclared(sceneId);
    UILayer* ui = getUILayer();
    auto* sell = find<KPButton>("sell_Button");
    auto* cancel = find<KPButton>("cancel_Button");
    // An item without a row is never offered for sale.
    const bool sellable = slot != kReadOnly && row && row->sellable != 0;
    // The release handler is registered only for an item that may be sold, so the hidden button of
    // any other item has no sale to start.
    if (ui && sellable)
        ui->registerReleasedEvent("sell_Button", this, ENGINE_CALLFUNC_O(TipInfoLayer::onSellButtonClicked));
    if (sell && !sellable)
        sell->setVisible(false);
    // With the sell button gone, cancel moves to the background's x and keeps its own height. A
    // read-only tip leaves it where the layout put it.
    if (slot != kReadOnly && !sellable && cancel)
        if (auto* background = find<KPComponent>("background"))
            cancel->setPosition(engine::Vec2(background->getPositionX(), cancel->getPositionY()));
    if (ui)
        ui->registerReleasedEvent("cancel_Button", this, ENGINE_CALLFUNC_O(TipInfoLayer::onCancelButtonClicked));

    if (auto* box = find<KPComponent>("goodsBox")) {
        KPImageView* picture = KPImageView::createImageName(row ? "items/" + row->icon + ".png" : kPlaceholderIcon,
                                                            sceneId, true);
        // The picture is added beside the box, not inside it, so the box's position can be copied
        // as it is; the higher z puts it in front.
        if (picture && box->getParent()) {
            picture->setPosition(box->getPosition());
            box->getParent()->addChild(picture, box->getZOrder() + 1);
        }
    }
    if (auto* name = find<KPLabel>("goodsName")) {
        name->setText(nameOf(itemId));
        // A long name stays on the card.
        if (auto* card = find<KPComponent>("background"))
            fittext::fitLabel(name, name->getOriginalPosition().x, fittext::rightOf(card) - kCardMargin);
    }
    if (auto* details = find<KPLabelColor>("details_Label")) {
        details->setWidth(250);
        details->setText(descriptionOf(itemId), 1);
    }
    // Announces the opening with 1; onCancelButtonClicked fires the matching 0.
    GameEvents::fire(GameEvents::BgLayer{1});
    return true;
}

void TipInfoLayer::onSellButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    engine::log("onSellButtonClicked");
    // The card is hidden rather than the layer removed, because the sale prompt added below is a
    // child of this layer and would go with it.
    if (UILayer* ui = getUILayer())
        ui->setVisible(false);
    // Drops the button handlers, so the hidden card can't start a second sale or a cancel behind
    // the prompt.
    if (UILayer* ui = getUILayer())
        ui->clearAllRegister();
    if (dim) {
        dim->removeFromParentAndCleanup(true);
        // The shade may be destroyed by its removal, so the pointer is cleared to keep later code
        // from using it.
        dim = nullptr;
    }
    // The slot goes along with the item id, so the prompt knows which bag entry was chosen and not
    // just which kind of item.
    addChild(promptBoxLayer::create(sceneId, itemId, slot, promptBoxLayer::kSell), 1);
}

void TipInfoLayer::onCancelButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    engine::log("onCancelButtonClicked");
    GameEvents::fire(GameEvents::BgLayer{0});
    // Comes last, since the removal may release the final reference to this popup.
    removeFromParentAndCleanup(true);
}
