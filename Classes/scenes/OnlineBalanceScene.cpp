/*
 * Presents the result of an online duel. initScene reads the cached GameMultiResultNotify once and
 * passes its parts on: score and gold to count-ups, the outcome to showBanner, the reward strings
 * to showRewards. A repeating timer then advances the BalanceObj records held in countUps until
 * each reaches its target. Without a cached result the screen still opens, with zero counts, no
 * banner and no rewards. Leaving by button goes through leave(), whose flag lets only the first
 * call change the scene.
 */
#include "scenes/OnlineBalanceScene.h"

#include <cstdlib>

#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "net/messages/DuelMessages.h"
#include "scenes/DuelFriends.h"
#include "service/Service.h"

namespace {
constexpr float kTick = 0.02f;
// Ten units per 0.02 s tick make a count climb by nominally 500 a second, so large amounts take
// proportionally longer.
constexpr int kCountStep = 10;
// Matches the ribbon: 21 frames of 0.04 s last 0.84 s, so a delayed animation starts just as the
// ribbon's ends. Changing the ribbon's frame count or kFrameDelay means changing this too.
constexpr float kBannerDelay = 0.84f;
constexpr float kFrameDelay = 0.04f;

// A sprite of the frame at the reference's place, in its parent, at the ribbon's drawing order;
// it plays the frames after the delay.
engine::Sprite* playOver(UILayer* layout, const char* reference, const std::string& first, const char* prefix,
                         int last, float delay) {
    auto* at = uifind::required<KPComponent>(layout, reference, "netplay/netplay.json");
    auto* ribbon = uifind::required<KPComponent>(layout, "ribbon", "netplay/netplay.json");
    // The ribbon is optional and only lends its drawing order; without it the reference's own
    // order is used. The reference and its parent are required, because they give the sprite its
    // place.
    if (!at || !at->getParent())
        return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(first);
    if (!sprite)
        return nullptr;
    // The position is in the parent's coordinates, which is why the sprite has to be added to that
    // same parent.
    sprite->setPosition(at->getPosition());
    at->getParent()->addChild(sprite, ribbon ? ribbon->getZOrder() : at->getZOrder());
    engine::Animate* play = PublicMethod::createCCAnimation(prefix, 1, last, kFrameDelay, 1);
    // The first frame is already visible and stands still during the delay. If the animation could
    // not be built, that frame simply stays.
    if (play) {
        if (delay > 0.f)
            sprite->runAction(engine::Sequence::create({engine::DelayTime::create(delay), play}));
        else
            sprite->runAction(play);
    }
    return sprite;
}
}  // namespace

// The record comes back autoreleased, so whoever wants it beyond the current frame must hold it;
// countUp does so by adding it to countUps.
BalanceObj* BalanceObj::create(KPLabel* label, int target, int step) {
    auto* record = new BalanceObj();
    record->init(label, target, step);
    record->autorelease();
    return record;
}

bool BalanceObj::init(KPLabel* shown, int finalValue, int increment) {
    label = shown;
    target = finalValue;
    step = increment;
    current = 0;
    state = 0;
    return true;
}

// With target 25 and step 10 the label shows 10, 20, then 25, where the overshoot to 30 is clamped
// and the state becomes -1. With target 20 it shows 10 and 20, and a third tick clamps 30 back to
// 20 and finishes. A target of zero or less is reached on the first tick. The step must be
// positive, or the count never passes its target.
void BalanceObj::tick() {
    if (state == -1)
        return;
    current += step;
    if (current > target) {
        current = target;
        state = -1;
    }
    if (current <= target && label)
        label->setText(std::to_string(current));
}

const ScreenDeclaration* OnlineBalanceScene::declaration() const {
    // Built on the first call and shared by later instances, so the returned pointer stays valid
    // after a scene is gone.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "netplay/netplay.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.background = "answer/teach_bg.png";
        d.backgroundShade = 128;
        d.handlers = {released("addFriendButton", &OnlineBalanceScene::onAddFriendClicked),
                      released("settleButton", &OnlineBalanceScene::onConfirmClicked)};
        return d;
    }();
    return &declared;
}

OnlineBalanceScene* OnlineBalanceScene::create(int sceneId) {
    return created(new OnlineBalanceScene(), sceneId);
}

bool OnlineBalanceScene::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    // The cast yields null both when nothing is cached and when the cached object is of another
    // type; every use of notify below allows for that.
    auto* notify = dynamic_cast<GameMultiResultNotify*>(
        Service::shareService()->findResponseInStack("GameMultiResultNotify"));
    if (!notify)
        engine::logWarning("OnlineBalanceScene: no duel result cached, the screen shows no outcome");
    // The value 2 matches none of showBanner's branches, so a missing result is not mistaken for a
    // draw, which is 0.
    result = notify ? notify->result : 2;

    // These two images mark where playOver puts its sprites. Hiding them keeps the still art from
    // showing under the animation; their positions remain readable.
    for (const char* name : {"ribbon", "result"})
        if (auto* c = find<KPImageView>(name))
            c->setVisible(false);
    // One full turn every 10 seconds, repeated for as long as the scene runs.
    if (auto* rays = find<KPImageView>("BG"))
        rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(10.f, 360.f)));
    countUp("scoreLabel", notify ? notify->score : 0);
    countUp("goldLabel", notify ? notify->gold : 0);
    showBanner();
    // Called even with an empty list, because it also hides the layout's reward slots.
    showRewards(notify ? notify->rewards : std::vector<std::string>());
    schedule(ENGINE_SCHEDULE(OnlineBalanceScene::updateTimer), kTick);
    return true;
}

// Done on destruction rather than in a button handler, so the challenge mark is cleared and the
// music stopped however the scene was left.
OnlineBalanceScene::~OnlineBalanceScene() {
    GameInfo::shareGameInfo()->challengeAccepted = 0;
    SoundManager::shareSoundManager()->stopBgMusic();
}

void OnlineBalanceScene::onEnter() {
    GameScene::onEnter();
    // The duel beneath no longer hears a touch; the layout's buttons hear theirs before this.
    setTouchEnabled(false);
    // Priority and swallowing are set while touch is off, so the layer is enabled with both
    // already in place.
    setTouchPriority(touchprio::kWindowModal);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void OnlineBalanceScene::onExit() {
    setTouchEnabled(false);
    GameScene::onExit();
}

void OnlineBalanceScene::countUp(const char* name, int target) {
    auto* label = find<KPLabel>(name);
    if (!label)
        return;
    // Replaces the layout's own text straight away, since the first tick comes only after the
    // timer starts.
    label->setText("0");
    countUps->addObject(BalanceObj::create(label, target, kCountStep));
}

void OnlineBalanceScene::showBanner() {
    UILayer* layout = getUILayer();
    SoundManager* sound = SoundManager::shareSoundManager();
    // The layout's star only marks where the win's sparkle plays.
    if (auto* star = find<KPImageView>("star"))
        star->setVisible(false);
    if (result == 1) {
        if (engine::Sprite* sparkle = playOver(layout, "star", "leitai-star1.png", "leitai-star", 18, kBannerDelay))
            sparkle->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kBannerDelay + 18 * kFrameDelay), engine::FadeOut::create(1.08f)}));
        playOver(layout, "ribbon", "choudai_1.png", "choudai_", 21, 0.f);
        sound->playEffect("sou_00014.wav");
        // Starts at 0.84 s, as the ribbon ends, and runs 16 frames to about 1.48 s.
        playOver(layout, "result", "leitai-victory1.png", "leitai-victory", 16, kBannerDelay);
    } else if (result == -1) {
        if (auto* rays = find<KPImageView>("BG"))
            rays->setEnable(false);
        // A loss has no ribbon animation, so the still ribbon hidden by initScene is shown again
        // and the result plays without delay.
        if (auto* ribbon = find<KPImageView>("ribbon"))
            ribbon->setVisible(true);
        // The minus sign has a label of its own because the gold label is rewritten by its
        // count-up on every tick until it finishes.
        if (auto* sign = find<KPLabel>("goldStateLabel"))
            sign->setText("-");
        playOver(layout, "result", "leitai-defeated1.png", "leitai-defeated", 15, 0.f);
        sound->playEffect("sou_00015.mp3");
    } else if (result == 0) {
        // Timed like the win, with the result following the 21 ribbon frames, but without a sound
        // effect.
        playOver(layout, "ribbon", "lvchoudai1.png", "lvchoudai", 21, 0.f);
        playOver(layout, "result", "draw1.png", "draw", 16, kBannerDelay);
    }
}

void OnlineBalanceScene::showRewards(const std::vector<std::string>& rewards) {
    static const char* const kSlots[3][2] = {
        {"thingOneImage", "item1"}, {"thingTwoImage", "item2"}, {"thingThreeImage", "item3"}};
    // All slots are hidden first, so those that no reward fills stay hidden, icon and count alike.
    for (const auto& slot : kSlots) {
        if (auto* image = find<KPImageView>(slot[0]))
            image->setVisible(false);
        if (auto* count = find<KPLabel>(slot[1]))
            count->setVisible(false);
    }
    UILayer* layout = getUILayer();
    std::size_t filled = 0;
    for (const std::string& reward : rewards) {
        const std::size_t colon = reward.find(':');
        // An entry such as "204:3" splits into item id "204" and count 3. A colon in first place
        // would give an empty id, so it is refused like a missing colon.
        if (colon == std::string::npos || colon == 0) {
            engine::logWarning("OnlineBalanceScene: reward \"%s\" is not ITEM:COUNT, skipped", reward.c_str());
            continue;
        }
        const std::string itemId = reward.substr(0, colon);
        PropTemplate* row = DateTemplate::shareDateTemplate()->findPropTemplateById(itemId);
        if (!row) {
            engine::logWarning("OnlineBalanceScene: reward item %s has no item row, skipped", itemId.c_str());
            continue;
        }
        // Only entries that passed the checks above advance the slot: if the first is malformed,
        // the second takes slot 0. The index is held at 2 so that it cannot run past kSlots.
        const auto& slot = kSlots[filled < 2 ? filled : 2];
        ++filled;
        auto* image = find<KPImageView>(slot[0]);
        auto* count = find<KPLabel>(slot[1]);
        if (!image || !count || !image->getParent())
            continue;
        image->setVisible(true);
        if (KPImageView* picture = KPImageView::createImageName("items/" + row->icon + ".png", sceneId, true)) {
            // The item id serves as the component's name. The release event is registered under
            // the same name, and onItemClicked reads it back to know which item was tapped.
            picture->setName(itemId);
            picture->setBeTouchAble(true);
            picture->setPosition(image->getPosition());
            image->getParent()->addChild(picture, image->getZOrder() + 1);
            if (layout)
                layout->registerReleasedEvent(itemId, this, ENGINE_CALLFUNC_O(OnlineBalanceScene::onItemClicked));
        }
        // The picture was just added above the slot image, so the count is raised to stay readable
        // over it.
        if (count->getParent())
            count->getParent()->reorderChild(count, zorder::kRaisedLabel);
        count->setVisible(true);
        // atoi stops at the first character that is not a digit, so "7x" shows 7 and text without
        // a number shows 0.
        count->setText(std::to_string(std::atoi(reward.c_str() + colon + 1)));
        shownItems.push_back(itemId);
    }
}

void OnlineBalanceScene::updateTimer(float) {
    // The cast relies on countUps holding nothing but BalanceObj records. Finished ones return at
    // once from tick(), so the timer can keep running.
    for (engine::Ref* object : *countUps) static_cast<BalanceObj*>(object)->tick();
}

void OnlineBalanceScene::onAddFriendClicked(engine::Ref*) {
    // The local checks come before the network call, and each early return leaves the screen open,
    // so the player can try again or use the other button.
    if (leaving)
        return;
    const std::string name = GameInfo::shareGameInfo()->fighterName;
    if (name.empty())
        return;
    if (duelfriends::isFriendNamed(name)) {
        PopupHost::showTip(kAlreadyFriend);
        return;
    }
    if (duelfriends::all().size() >= duelfriends::kMaxFriends) {
        PopupHost::showTip(kFriendsFull);
        return;
    }
    // Said to be sent only when it went out.
    if (Service::shareService()->addFriendRequest(name) <= 0) {
        engine::logWarning("OnlineBalanceScene: the friend request for %s could not be sent", name.c_str());
        return;
    }
    PopupHost::showTip(kRequestSent);
    // Leaving sets the flag tested at the top, so a further tap cannot send a second request.
    leave();
}

void OnlineBalanceScene::onConfirmClicked(engine::Ref*) {
    leave();
}

void OnlineBalanceScene::leave() {
    // A second tap during the fade would pop the screen beneath the duel as well.
    if (leaving)
        return;
    // Set before the scene change is asked for, and not cleared again, so taps during the
    // transition are ignored by both buttons.
    leaving = true;
    SceneManager* scenes = SceneManager::shareSceneManager();
    if (scenes->getSceneStackSize() > 0) {
        scenes->changeSceneWithAction(SCENE_CHANGE_POP, SCENE_TRANSITION_FADE, SCENE_ONLINE_BALANCE);
        return;
    }
    // Nothing lies beneath (the duel replaced the screen it came from): a pop would be refused and
    // leave the player on the result, so the arena lobby takes its place.
    scenes->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_FADE, SCENE_ONLINE_ANSWER);
}

void OnlineBalanceScene::onItemClicked(engine::Ref* sender) {
    auto* picture = dynamic_cast<KPComponent*>(sender);
    if (!picture)
        return;
    GameEvents::fire(GameEvents::ItemTip{picture->getComponentName()});
}
