/*
 * Asks the player to confirm either the sale of one item or an expansion of the bag; the mode
 * picks the texts, the price and what Yes does. A sale is sent once and the prompt closes at once
 * along with its parent. An expansion keeps the prompt open with Yes disabled until an answer, an
 * error push or the timeout ends the wait. BgLayer 1 is fired when the prompt is built, and its
 * own ways of closing fire BgLayer 0.
 */
#include "gameComponet/ui/layer/promptBoxLayer.h"

#include "app/GameEvents.h"
#include "app/SoundManager.h"
#include "data/BeiBaokcTemplate.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/ui/layer/BagRules.h"
#include "gameComponet/ui/layer/FitText.h"
#include "gameComponet/ui/layer/LoadLayer.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "net/Head.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "service/ItemManager.h"
#include "service/Service.h"

namespace {
// Space kept free on each side of the card when a long item name is fitted.
constexpr float kCardMargin = 24.f;
}

const ScreenDeclaration* promptBoxLayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "bagUI/promptBox.json";
        d.touchPriority = -11;
        d.handlers = {released("yes_Button", &promptBoxLayer::onYesButtonClicked),
                      released("no_Button", &promptBoxLayer::onNoButtonClicked)};
        return d;
    }();
    return &declared;
}

promptBoxLayer* promptBoxLayer::create(int sceneId, const std::string& itemId, int slot, int mode) {
    auto* prompt = new promptBoxLayer();
    return engine::autoreleasedIfInitialised(prompt, prompt->init() && prompt->initLayer(sceneId, itemId, slot, mode));
}

// Drops the registrations made in initLayer, so Service does not call back into a destroyed
// prompt.
promptBoxLayer::~promptBoxLayer() { Service::shareService()->unRegisterAllResponse(this); }

bool promptBoxLayer::initLayer(int id, const std::string& item, int itemSlot, int promptMode) {
    sceneId = id;
    itemId = item;
    slot = itemSlot;
    mode = promptMode;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A black sheet of about half opacity over the whole window; z -1 puts it beneath children at
    // 0 or above.
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), win.width, win.height), -1);
    buildDeclared(sceneId);
    auto* title = find<KPLabel>("tipTitle_Label");
    auto* goods = find<KPLabel>("goodsName_Label");
    auto* picture = find<KPImageView>("goldPic");
    auto* amount = find<KPLabel>("goldNum_Label");
    // The mode must be kSell or kExpand: this test takes all but kSell as an expansion, while
    // onYesButtonClicked takes all but kExpand as a sale.
    if (mode == kSell) {
        // An item id without a table row gives null; the id then stands in for the name and the
        // price shows 0.
        const PropTemplate* row = DateTemplate::shareDateTemplate()->findPropTemplateById(itemId);
        if (title)
            title->setText("确认出售");
        const std::string name = row ? row->name : itemId;
        if (goods) {
            goods->setText(name + " x1");
            // A long name stays on the card.
            if (auto* card = find<KPComponent>("background"))
                fittext::fitLabel(goods, fittext::leftOf(card) + kCardMargin, fittext::rightOf(card) - kCardMargin);
        }
        engine::log("propTemplate->name %s", name.c_str());
        if (amount)
            amount->setText(std::to_string(row ? row->sellPrice : 0));
    } else {
        if (title)
            title->setText("是否扩展背包？");
        if (goods)
            goods->setText("容量 ＋3");
        DateTemplate* tables = DateTemplate::shareDateTemplate();
        // The price rule gets its table through the callback, which fills in gold and diamond for
        // a slot number and returns false when that slot has no row.
        const bagrules::Price price =
            bagrules::expansionPrice(ItemManager::getPageCount(),
                                     bagrules::expansionSlots(ItemManager::getPageCount(), ItemManager::getMaxCount()),
                                     [tables](int slotNumber, int& gold, int& diamond) {
                const BeiBaokcTemplate* row = tables->findBeiBaokcTemplateById(slotNumber);
                if (!row)
                    return false;
                gold = row->goldPrice;
                diamond = row->diamondPrice;
                return true;
            });
        // The picture changes only for a price in diamonds; for gold the layout's own frame stays.
        if (price.inDiamonds()) {
            if (picture)
                picture->changeFrameName("zuanshi.png");
            if (amount)
                amount->setText(std::to_string(price.diamond));
        } else if (amount) {
            amount->setText(std::to_string(price.gold));
        }
    }
    // Centres picture and amount as a pair around x 480, so it must run after the texts and frame
    // are set. With centre anchors, widths 40 and 60 give w = 106, picture x = 444 and amount x =
    // 506: the pair spans 424 to 536 with a gap of 12.
    if (picture && amount) {
        const float p = picture->getSize().width, a = amount->getSize().width, w = p + a + 6;
        picture->setPosition(engine::Vec2(480 - w / 2 + p / 2 - 3, picture->getPositionY()));
        amount->setPosition(engine::Vec2(w / 2 + 480 - a / 2 + 3, amount->getPositionY()));
    }
    GameEvents::fire(GameEvents::BgLayer{1});
    Service::shareService()->regiseterResponse(ExpandBaoGuoResponse::kNumber, this, false);
    // A refusal can come as the server's error push instead of an answer: it ends the wait too.
    Service::shareService()->regiseterResponse(ErrorNotify::kNumber, this, false);
    return true;
}

void promptBoxLayer::onYesButtonClicked(engine::Ref*) {
    if (waiting || sent)
        return;  // one request a prompt: a second tap must not send it again
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    if (mode == kExpand) {
        // Worked out again at the tap from the current page and slot counts, by the same rule that
        // priced the expansion.
        const int slots = bagrules::expansionSlots(ItemManager::getPageCount(), ItemManager::getMaxCount());
        // Not kept: a touch takes the overlay away before the answer may come.
        if (LoadLayer* busy = LoadLayer::create(sceneId))
            addChild(busy, 100);
        waiting = true;
        if (auto* yes = find<KPButton>("yes_Button"))
            yes->setEnable(false);
        // Started before the request goes out, so a missing answer cannot leave Yes disabled for
        // good.
        scheduleOnce(ENGINE_SCHEDULE(promptBoxLayer::onReplyTimeout), kReplyTimeout);
        GameEvents::fire(GameEvents::AddBoxTrue{});
        Service::shareService()->sendExpandBaoGuo(slots);
        return;
    }
    // Nothing here clears this flag, so a prompt sells at most once.
    sent = true;
    GameEvents::fire(GameEvents::BgLayer{0});
    Service::shareService()->sendSaleItem(itemId, 1, slot);
    SoundManager::shareSoundManager()->playEffect("sou_00006.wav");
    // The parent goes, and the prompt with it, so this stays the last step: the request above
    // still reads itemId and slot.
    engine::Node* holder = getParent();
    if (holder)
        holder->removeFromParentAndCleanup(true);
}

// Mirrors the two ways of closing: an expansion removes only the prompt, a sale removes the parent
// that holds it.
void promptBoxLayer::onNoButtonClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    GameEvents::fire(GameEvents::BgLayer{0});
    if (mode == kExpand) {
        removeFromParentAndCleanup(true);
        return;
    }
    if (engine::Node* holder = getParent())
        holder->removeFromParentAndCleanup(true);
}

// Ends a wait but leaves the prompt open. Called by the timer, and directly by responseCallBack
// when an error push arrives.
void promptBoxLayer::onReplyTimeout(float) {
    // No answer: the player may try again; the busy overlay went at the first touch already.
    waiting = false;
    if (auto* yes = find<KPButton>("yes_Button"))
        yes->setEnable(true);
    GameEvents::fire(GameEvents::AddBoxFalse{});
}

// The event is fired first, because the removal can destroy the prompt.
void promptBoxLayer::close() {
    GameEvents::fire(GameEvents::BgLayer{0});
    removeFromParentAndCleanup(true);
}

void promptBoxLayer::responseCallBack(Head* head, IMsgBody* body) {
    if (head && head->msgNumber == ErrorNotify::kNumber) {
        // Error pushes can concern other requests, so one counts only while an expansion is
        // pending.
        if (waiting) {
            // Stopped first, or the old timer could cut short the wait of a second try.
            unschedule(ENGINE_SCHEDULE(promptBoxLayer::onReplyTimeout));
            onReplyTimeout(0.f);
        }
        return;
    }
    if (!head || head->msgNumber != ExpandBaoGuoResponse::kNumber)
        return;
    // Gives null for a missing body or one of another type, and such an answer is ignored.
    auto* reply = dynamic_cast<ExpandBaoGuoResponse*>(body);
    if (!reply)
        return;
    engine::log("/背包宽展应答");
    // The waiting flag is not checked, so an answer that comes after the timeout still closes the
    // prompt. Results other than 0 and 1 leave the timer running, and it then ends the wait.
    if (reply->result == 0) {
        unschedule(ENGINE_SCHEDULE(promptBoxLayer::onReplyTimeout));
        GameEvents::fire(GameEvents::ItemInfoFlush{});
        close();
    } else if (reply->result == 1) {
        unschedule(ENGINE_SCHEDULE(promptBoxLayer::onReplyTimeout));
        GameEvents::fire(GameEvents::TipInfo{GameEvents::TipInfo::kToast, "扩展失败"});
        GameEvents::fire(GameEvents::AddBoxFalse{});
        close();
    }
}
