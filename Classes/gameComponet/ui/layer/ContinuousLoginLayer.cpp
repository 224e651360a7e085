/*
 * Shows the login week and carries one reward request from the tap to the server's answer. The
 * stored streak gives today's number, which selects the cards to mark, the card that glows and
 * later the card that receives the gift. A tap raises the waiting flag, disables the button and
 * starts a timer; the answer or the timer lowers the flag again. Only a granted answer sets the
 * taken flag, after which taps are ignored, the gift plays and the panel removes itself.
 */
#include "gameComponet/ui/layer/ContinuousLoginLayer.h"

#include "app/GameEvents.h"
#include "app/PublicMethod.h"
#include "app/SoundManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/layer/RewardRules.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "net/Head.h"
#include "net/messages/RoleItemMessages.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {

const char* const kTakenFrame = "lianxudenglu-xuanzhong.png";

}  // namespace

// Built on the first call and shared by all later panels. dayPart() also reads the layout name
// from here for its lookups.
const ScreenDeclaration* ContinuousLoginLayer::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "continuousLoginUI/continuousLogin.json";
        d.touchPriority = touchprio::kNetworkBoxLayout;
        d.shade = 128;
        d.handlers = {released("tackButton", &ContinuousLoginLayer::onTackClicked),
                      released("closeButton", &ContinuousLoginLayer::onCloseClicked)};
        return d;
    }();
    return &declared;
}

ContinuousLoginLayer* ContinuousLoginLayer::create(int sceneId) {
    auto* panel = new ContinuousLoginLayer();
    return engine::autoreleasedIfInitialised(panel, panel->init() && panel->initLayer(sceneId));
}

ContinuousLoginLayer::~ContinuousLoginLayer() {
    // Ends the registration made in initLayer(), so the service keeps no handler that has been
    // destroyed.
    Service::shareService()->unRegisterAllResponse(this);
}

// Looks in two steps: first the day's panel in the layout, then the part inside that panel, each
// name ending in the day number. For day 3 and "goodsBG" that means "Panel_3" and then "goodsBG3".
// The result is null when the panel is not found, so callers check it.
template <class T>
T* ContinuousLoginLayer::dayPart(const char* name, int day) const {
    // Days outside the week (a streak of 0 or past 7) have no panel, and are never asked for.
    const std::string holder = declaration()->layout;
    auto* panel = uifind::required<KPComponent>(getUILayer(), "Panel_" + std::to_string(day), holder);
    return panel ? uifind::required<T>(panel, name + std::to_string(day), holder) : nullptr;
}

// Used for the past days while the panel is built and for today once the reward is granted. Each
// part is checked on its own, so a missing one does not stop the others from changing.
void ContinuousLoginLayer::markTaken(int day) {
    if (auto* card = dayPart<KPImageView>("goodsBG", day))
        card->changeFrameName(kTakenFrame);
    if (auto* text = dayPart<KPLabel>("data_Label", day))
        text->setTextColor(146, 96, 45);
    if (auto* tick = dayPart<KPComponent>("tackIcon", day))
        tick->setVisible(true);
}

bool ContinuousLoginLayer::initLayer(int id) {
    sceneId = id;
    streak = RoleInfoManager::getContinuousLoginNumber();
    today = rewardrules::todayOfStreak(streak);
    buildDeclared(sceneId);
    // Today itself is left out: with today at 4, days 1 to 3 are marked. With today at 0 or 1 the
    // loop does not run.
    for (int n = 1; n < today; ++n)
        markTaken(n);
    KPComponent* card = today > 0 ? dayPart<KPComponent>("goodsBG", today) : nullptr;
    engine::SpriteFrame* first = engine::SpriteFrameCache::getInstance()->spriteFrameByName("fwg_0.png");
    // The glow is only decoration. Without today's card or the first frame it stays null, and the
    // later code that stops it checks for that.
    if (card && card->getParent() && first) {
        glow = engine::Sprite::createWithSpriteFrame(first);
        glow->setPosition(card->getPosition());
        // Added to the card's own parent, so the card's position can be used unchanged, and one z
        // step lower, so the glow lies behind the card.
        card->getParent()->addChild(glow, card->getZOrder() - 1);
        if (engine::Animate* turn = PublicMethod::createCCAnimation("fwg_", 0, 11, 0.1f, -1))
            glow->runAction(turn);
    }
    Service::shareService()->regiseterResponse(GetContinuousLoginResponse::kNumber, this);
    return true;
}

void ContinuousLoginLayer::onTackClicked(engine::Ref*) {
    // The flags are tested as well as the button being disabled, so a tap that still gets through
    // cannot send a second request.
    if (waiting || taken)
        return;
    SoundManager::shareSoundManager()->playEffect("sou_00001.wav");
    waiting = true;
    if (KPComponent* button = findOptional<KPComponent>("tackButton"))
        button->setEnable(false);
    Service::shareService()->senContinuousLoginRequest();
    // Started together with the request; whichever comes first, the answer or this timer, ends the
    // wait.
    scheduleOnce(ENGINE_SCHEDULE(ContinuousLoginLayer::replyTimedOut), kReplyTimeout);
}

void ContinuousLoginLayer::replyTimedOut(float) {
    // No answer: the player may ask again (the server grants a day once however often it is asked).
    if (!waiting)
        return;
    waiting = false;
    if (KPComponent* button = findOptional<KPComponent>("tackButton"))
        button->setEnable(true);
}

// The waiting flag is not tested here, so an answer that comes after the timeout still counts.
// Messages with another number, or a body of another type, leave the wait and its timer untouched.
void ContinuousLoginLayer::responseCallBack(Head* head, IMsgBody* body) {
    if (!head || head->msgNumber != GetContinuousLoginResponse::kNumber)
        return;
    auto* reply = dynamic_cast<GetContinuousLoginResponse*>(body);
    if (!reply)
        return;
    // Without this the timer of an answered request could fire during a later one and end that
    // wait early.
    unschedule(ENGINE_SCHEDULE(ContinuousLoginLayer::replyTimedOut));
    waiting = false;
    if (reply->result == 1) {
        PopupHost::showTip("领取失败");
        // After a refusal the player may try again, unless an earlier answer has already granted
        // the reward.
        if (KPComponent* button = findOptional<KPComponent>("tackButton"))
            button->setEnable(!taken);
        return;
    }
    // A repeated grant stops here, so the gold event and the gift run once per panel.
    if (reply->result != 0 || taken)
        return;
    taken = true;
    PopupHost::showTip("领取成功");
    GameEvents::fire(GameEvents::AddGold{});
    if (glow)
        glow->stopAllActions();
    // A streak outside the week gives 0 and has no card to mark; the grant itself still counts.
    if (today > 0)
        markTaken(today);
    KPComponent* card = today > 0 ? dayPart<KPComponent>("goodsBG", today) : nullptr;
    engine::SpriteFrame* first = engine::SpriteFrameCache::getInstance()->spriteFrameByName("lwlb_1.png");
    engine::Animate* open = PublicMethod::createCCAnimation("lwlb_", 1, 12, 0.1f, 1);
    // All four are needed to show the gift. If one is missing, the other branch still closes the
    // panel.
    if (card && card->getParent() && first && open) {
        engine::Sprite* gift = engine::Sprite::createWithSpriteFrame(first);
        if (!gift)
            return tackGoodsFinished();
        gift->setPosition(card->getPosition());
        card->getParent()->addChild(gift, card->getZOrder() + 1);
        // The panel closes only after the opening animation and a further kGiftPause, so the
        // player sees the opened gift.
        gift->runAction(engine::Sequence::create(
            {open, engine::DelayTime::create(kGiftPause), engine::CallFunc::create([this] { tackGoodsFinished(); })}));
    } else {
        // With no gift to carry the sequence, the panel runs the pause itself, which leaves time
        // to read the success tip.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kGiftPause), engine::CallFunc::create([this] { tackGoodsFinished(); })}));
    }
}

void ContinuousLoginLayer::tackGoodsFinished() {
    removeFromParentAndCleanup(true);
}

void ContinuousLoginLayer::onCloseClicked(engine::Ref*) {
    SoundManager::shareSoundManager()->playEffect("sou_00003.wav");
    removeFromParentAndCleanup(true);
}
