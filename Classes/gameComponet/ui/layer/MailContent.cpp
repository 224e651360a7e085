/*
 * Shows one mail in full and lets the player take its attachment or delete it. initLayer copies
 * the layout's template panels into the scroll view, sets the text below the title and hangs the
 * attachment panel under the text. The mail record is read only there; the later steps work from
 * mailId and the flags. onTake sends the request, but the reply goes to MailLayer, which turns it
 * into the TakeSuccessed event that onTakeSuccessed waits for. The view expects the mailbox as its
 * parent, since onClose has to show that again.
 */
#include "gameComponet/ui/layer/MailContent.h"

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/ui/layer/BagRules.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/layer/MailLayer.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/messages/MailShopRankMessages.h"
#include "service/Service.h"

namespace {
const char* const kLayout = "mail/mailcontent.json";
const int kTextWidth = 540;
// The title line of the sheet, from the sender label's start to the sheet's right edge.
const float kTitleWidth = 600.f;
const int kAmountFontSize = 26;
const float kAmountGap = 14.f;
const float kBoxHalf = 48.f;

}  // namespace

const ScreenDeclaration* MailContent::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "mail/mailcontent.json";
        d.touchPriority = touchprio::kDetailsLayout;
        d.handlers = {released("closeButton", &MailContent::onClose), released("getButton", &MailContent::onTake),
                      released("deleteButton", &MailContent::onDelete)};
        return d;
    }();
    return &declared;
}

MailContent* MailContent::create(int sceneId, MailInfo* mail) {
    auto* view = new MailContent();
    return engine::autoreleasedIfInitialised(view, view->init() && view->initLayer(sceneId, mail));
}

MailContent::~MailContent() { EventManager::shareEventManager()->unregisterEvent(this); }

bool MailContent::initLayer(int id, MailInfo* mail) {
    sceneId = id;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), win.width, win.height), -1);
    buildDeclared(sceneId);
    UILayer* ui = getUILayer();
    scroll = find<KPScrollView>("ScrollView");
    // The view still counts as built when the list or the mail is absent. It stays unfilled, and
    // attachmentLeft remains false, so onTake sends nothing.
    if (!ui || !scroll || !mail)
        return true;
    scroll->setClipAble(true);
    scroll->resetScrollSize();
    mailId = mail->mailId;

    // Held here until it is placed in the list, or dropped with the call.
    engine::RefPtr<KPComponent> itemPanel;
    if (auto* templ = uifind::required<KPComponent>(scroll.get(), "itemPanel", kLayout)) {
        itemPanel = templ->clone();
        templ->setVisible(false);
        if (itemPanel) {
            itemPanel->setVisible(true);
            // Looked up in the copy, not in the template, because the copy is what gets shown. It
            // stays hidden until onTakeSuccessed reveals it.
            takenMark = uifind::required<KPComponent>(itemPanel.get(), "itemMarkOne", kLayout);
            if (takenMark)
                takenMark->setVisible(false);
        }
    }
    if (auto* templ = uifind::required<KPComponent>(scroll.get(), "titlePanel", kLayout)) {
        if (KPComponent* title = templ->clone()) {
            title->setVisible(true);
            templ->setVisible(false);
            scroll->addChild(title, 0, 0);
            if (auto* from = uifind::required<KPLabel>(title, "addresserLabel", kLayout))
                from->setText(mail->sender);
            if (auto* text = uifind::required<KPLabel>(title, "titleLabel", kLayout)) {
                // A long title is cut to the width of its line rather than run off the sheet.
                text->setText(bagrules::fitLine(mail->title, kTitleWidth, text->getFontSize()));
            }
        }
    }
    // Used when the layout has no contentLabel; otherwise that label only lends its position and
    // is hidden.
    engine::Vec2 textAt(30, 300);
    int fontSize = 22;
    if (auto* layoutText = uifind::required<KPComponent>(scroll.get(), "contentLabel", kLayout)) {
        textAt = layoutText->getOriginalPosition();
        layoutText->setVisible(false);
    }
    KPLabelColor* text = KPLabelColor::create(0, 1, kTextWidth);
    float textBottom = textAt.y;
    if (text) {
        text->setPosition(textAt);
        text->setWidth(kTextWidth);
        text->appendLabel2(mail->content, fontSize, "Helvetica-Bold", engine::Color3B(124, 84, 57));
        scroll->addChild(text, 0, 0);
        // The text runs downward from textAt, so its height is subtracted: a start at 300 and a
        // height of 180 give a bottom of 120.
        textBottom = textAt.y - text->getAreaSize().height;
    }

    auto* take = find<KPComponent>("getButton");
    const bagrules::Attachment attachment = bagrules::parseAttachment(mail->attachment);
    // MailLayer stores takeState 2 once a take succeeds, so a mail opened again after that offers
    // no button. An attachment without an item id counts as none.
    attachmentLeft = mail->attachKind == 2 && mail->takeState != 2 && !attachment.itemId.empty();
    if (!attachmentLeft) {
        if (take)
            take->setVisible(false);
    } else if (itemPanel) {
        const bool isItem = bagrules::attachmentKind(attachment.itemId) == bagrules::AttachmentKind::kItem;
        auto* itemBG = uifind::required<KPComponent>(itemPanel.get(), "itemBGOne", kLayout);
        if (itemBG)
            itemBG->setVisible(true);
        KPButton* item = KPButton::createWithImg(sceneId, bagrules::attachmentIcon(attachment.itemId));
        if (item && itemBG && itemBG->getParent()) {
            // Carries the item id to onItemInfo, which gets only the pressed component.
            item->userTexts = {attachment.itemId};
            // The release event below is registered under this same name, so the two must stay
            // equal.
            item->setName("item_" + mailId);
            item->setParentScroll(scroll);
            itemBG->getParent()->addChild(item, itemBG->getZOrder() + 1);
            if (takenMark)
                takenMark->setZOrder(itemBG->getZOrder() + 2);  // the stamp goes over the picture
            // Gold and diamonds say how much; an item's count is not shown.
            const std::string amount = bagrules::attachmentAmount(attachment);
            if (!amount.empty())
                if (KPLabel* label = KPLabel::create("Helvetica-Bold", kAmountFontSize, amount)) {
                    label->setName("amountLabel");
                    label->setTextColor(124, 84, 57);
                    // Beside the box, where nothing of the panel stands.
                    const float half = itemBG->getSize().width > 0 ? itemBG->getSize().width * 0.5f : kBoxHalf;
                    const float textHalf =
                        engine::LabelTTF::measureTextWidth(amount, "Helvetica-Bold", kAmountFontSize) * 0.5f;
                    // The offset runs from centre to centre: half the box, the gap, then half the
                    // text. With a box 96 wide and a text 60 wide that is 48 + 14 + 30 = 92, which
                    // leaves 14 between their edges.
                    label->setPosition(itemBG->getPosition() + engine::Vec2(half + kAmountGap + textHalf, 0));
                    itemBG->getParent()->addChild(label, itemBG->getZOrder() + 3);
                }
        }
        // Only a long text pushes the panel down. A text bottom of 120 puts it at -5, while one of
        // 300 leaves it where the layout has it.
        if (textBottom - 125 < 0)
            itemPanel->setPosition(engine::Vec2(0, textBottom - 125));
        scroll->addChild(itemPanel, 0, 0);
        if (item && itemBG) {
            item->setPosition(itemBG->getPosition());
            // Gold and diamonds have no item details to show.
            if (isItem)
                ui->registerReleasedEvent("item_" + mailId, this, ENGINE_CALLFUNC_O(MailContent::onItemInfo));
        }
    } else {
        takenMark = nullptr;  // the panel is not shown: nothing of it is kept
    }
    // Without an attachment the copied panel was never added to the list, so its mark is let go as
    // well.
    if (!attachmentLeft)
        takenMark = nullptr;
    scroll->appendScrollSize(engine::Size(0, 30));
    GameEvents::listen<&MailContent::onTakeSuccessed>(this);
    return true;
}

void MailContent::onClose(engine::Ref*) {
    // Opening the mail hid the mailbox, so it has to be shown again before this view goes. Under
    // any other parent the view is simply removed.
    if (auto* mailbox = dynamic_cast<MailLayer*>(getParent()))
        mailbox->setLayerVisible(true);
    removeFromParentAndCleanup(true);
}

void MailContent::onTake(engine::Ref* sender) {
    if (taking || taken || !attachmentLeft)
        return;  // the take is in flight or done: a second tap sends nothing
    if (LoadLayer* busy = LoadLayer::create(sceneId))
        addChild(busy, 100);
    // Set before the request goes out, and cleared by the matching answer or by the timeout,
    // whichever comes first.
    taking = true;
    pressedTake = dynamic_cast<KPComponent*>(sender);  // checked: null when another kind pressed
    scheduleOnce(ENGINE_SCHEDULE(MailContent::onTakeTimeout), kReplyTimeout);
    Service::shareService()->sendTakePropInMail(mailId);
}

// Only frees the button for another try after kReplyTimeout seconds. An answer that comes later is
// still accepted, since onTakeSuccessed does not look at this flag.
void MailContent::onTakeTimeout(float) { taking = false; }

void MailContent::onDelete(engine::Ref*) {
    // The true tells the prompt that it was opened from a mail, so it closes this view along with
    // itself. The warning about an attachment is asked for only while one is still untaken.
    addChild(MailPrompt::create(sceneId, {mailId}, true, attachmentLeft && !taken), 100);
}

void MailContent::onItemInfo(engine::Ref* sender) {
    auto* item = dynamic_cast<KPComponent*>(sender);
    if (item && !item->userTexts.empty())
        GameEvents::fire(GameEvents::ItemTip{item->userTexts[0]});
}

void MailContent::onTakeSuccessed(const GameEvents::TakeSuccessed& event) {
    if (event.mailId != mailId)
        return;  // a late answer about another mail
    unschedule(ENGINE_SCHEDULE(MailContent::onTakeTimeout));
    taking = false;
    // Never reset in this view, so onTake stays shut after one success.
    taken = true;
    if (pressedTake)
        pressedTake->setVisible(false);
    if (takenMark)
        takenMark->setVisible(true);
    if (auto* take = findOptional<KPComponent>("getButton"))
        take->setVisible(false);
}
