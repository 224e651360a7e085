/*
 * Shows the result of a single-player game and leads on from it. initScene picks one set of
 * buttons by mode, listens for that mode's finish reply and calls resetUI once with nothing but
 * guest counts or zeros; the reply then calls resetUI again with the real figures. resetUI stores
 * score, stars and right rate in members and queues the counting labels, while timeTike steps
 * those labels and opens the reward boxes one after another. Delayed calls read the stored members
 * when they fire, not when they are scheduled, so a reply that arrives in between is already
 * reflected.
 */
#include "scenes/BalanceScene.h"

#include <algorithm>

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "data/DateTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "data/TlTemplate.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefArray.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "gameComponet/ui/parse/componet/KPTextButton.h"
#include "gameComponet/ui/parse/componet/StrokeLabel.h"
#include "net/messages/TollgateMessages.h"
#include "scenes/NumberLayer.h"
#include "scenes/QuizRules.h"
#include "scenes/ScreenParts.h"
#include "service/RoleInfoManager.h"

namespace {
constexpr float kTick = 0.02f;
// The ribbon's title: white with a dark coral outline, as the buttons' texts; it pops in once the
// unrolling banner has reached its full size.
constexpr float kRibbonTitleSize = 34.f;
constexpr float kRibbonTitleStroke = 2.5f;
constexpr float kRibbonUnrolled = 0.6f;
constexpr float kRibbonTitlePop = 0.15f;
constexpr float kRibbonTitleRise = 4.f;  // the banner's middle band lies a little above its centre

// A sprite of the frame placed over the component: its position, its parent, its drawing order.
engine::Sprite* spriteOver(KPComponent* component, const std::string& frame) {
    // The parent is required as well as the component, because the sprite becomes a sibling, not a
    // child. Hiding or moving the component afterwards therefore leaves the sprite as it is.
    if (component == nullptr || component->getParent() == nullptr)
        return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr)
        return nullptr;
    sprite->setPosition(component->getPosition());
    sprite->setScaleX(component->getScaleX());
    sprite->setScaleY(component->getScaleY());
    component->getParent()->addChild(sprite, component->getZOrder());
    return sprite;
}
}  // namespace

// The record is autoreleased, so it lasts only if something holds it; countUp hands it straight to
// countUps.
ActionObj* ActionObj::create(KPLabel* component, int target, int start) {
    auto* record = new ActionObj();
    record->component = component;
    record->target = target;
    record->current = start;
    record->autorelease();
    return record;
}

const ScreenDeclaration* BalanceScene::declaration() const {
    // Built on the first call and shared by every instance, so it can hold nothing that differs
    // between two results or between the modes.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "balance/Balance.json";
        d.background = "answer/teach_bg.png";
        d.backgroundShade = 128;
        // The buttons are bound by mode at set-up: the three button panels overlap, and a hidden
        // panel's buttons would still hear a touch.
        return d;
    }();
    return &declared;
}

BalanceScene* BalanceScene::create(int sceneId) {
    return created(new BalanceScene(), sceneId);
}

BalanceScene::~BalanceScene() = default;

// Mode 2 is free mode and any other value counts as challenge. It is read afresh at each call, so
// the buttons bound at set-up match the later branches only while singleMode stays unchanged.
bool BalanceScene::isChallenge() const {
    return GameInfo::shareGameInfo()->singleMode != 2;
}

bool BalanceScene::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    GameInfo* info = GameInfo::shareGameInfo();

    // One full turn takes ten seconds and repeats without end. The rays are hidden here until
    // resetUI shows them.
    if (auto* rays = find<KPImageView>("BG")) {
        rays->setVisible(false);
        rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(10.f, 360.f)));
    }
    // The three star components stay hidden for good: they only supply place, scale and drawing
    // order to the sprites starAnimation lays over them. scorePanel is shown again by resetUI when
    // there is a challenge result.
    for (const char* name : {"scorePanel", "star1", "star2", "star3"})
        if (auto* c = find<KPComponent>(name))
            c->setVisible(false);
    if (auto* best = find<KPLabel>("highestscore"))
        best->setText("");

    auto hide = [&](const char* name) {
        if (auto* c = find<KPPanel>(name))
            c->setVisible(false);
    };
    auto bind = [&](const char* name, engine::SEL_CallFuncO handler) {
        getUILayer()->registerReleasedEvent(name, this, handler);
    };
    // Small tollgate 10 is the last one, so 9 still gets a continue button while 10 gets the
    // comment button instead. Each branch hides the two other panels and binds only its own
    // buttons.
    if (isChallenge() && info->smallTollgate >= 10) {
        hide("freeButtonPanel");
        hide("singleButtonPanel");
        bind("commentButton", ENGINE_CALLFUNC_O(BalanceScene::onCommentClicked));
        bind("againButton3", ENGINE_CALLFUNC_O(BalanceScene::onReStartClicked));
        bind("reviewButton3", ENGINE_CALLFUNC_O(BalanceScene::onSeeBackClicked));
    } else if (isChallenge()) {
        hide("freeButtonPanel");
        hide("finalButtonPanel");
        bind("continueButton1", ENGINE_CALLFUNC_O(BalanceScene::onContinueClicked));
        bind("exitButton1", ENGINE_CALLFUNC_O(BalanceScene::onExitClicked));
        bind("reviewButton1", ENGINE_CALLFUNC_O(BalanceScene::onSeeBackClicked));
        bind("againButton1", ENGINE_CALLFUNC_O(BalanceScene::onReStartClicked));
    } else {
        hide("singleButtonPanel");
        hide("finalButtonPanel");
        bind("againButton2", ENGINE_CALLFUNC_O(BalanceScene::onReStartClicked));
        bind("exitButton2", ENGINE_CALLFUNC_O(BalanceScene::onExitClicked));
        bind("reviewButton2", ENGINE_CALLFUNC_O(BalanceScene::onSeeBackClicked));
        // The sparkle waits 1.2 s, plays, then fades away over 1.08 s. It is not removed
        // afterwards and stays in the layer fully transparent.
        if (engine::Sprite* sparkle = spriteOver(find<KPImageView>("star"), "bearstar_1.png")) {
            engine::Animate* play = PublicMethod::createCCAnimation("bearstar_", 1, 18, 0.06f, 1);
            if (play != nullptr)
                sparkle->runAction(engine::Sequence::create(
                    {engine::DelayTime::create(1.2f), play, engine::FadeOut::create(1.08f)}));
        }
        if (engine::Sprite* bear = spriteOver(find<KPImageView>("bearRibbon"), "bear_1.png")) {
            if (engine::Animate* play = PublicMethod::createCCAnimation("bear_", 1, 30, 0.04f, 1))
                bear->runAction(play);
        }
    }

    // Both replies are registered plain, which leaves the whole screen a plain listener.
    if (isChallenge()) {
        // Only the reply of the current mode is listened for, and resetUI tells the modes apart by
        // which of its two pointers is set.
        listenFor<GameUpgradeFinishResponse>([this](GameUpgradeFinishResponse& reply) {
            engine::log("升学模式结算应答");
            if (reply.stars < 1) {
                if (auto* rays = find<KPImageView>("BG"))
                    rays->setEnable(false);
            }
            resetUI(&reply, nullptr);
        }, false);
    } else {
        listenFor<GameFreeFinishResponse>([this](GameFreeFinishResponse& reply) {
            engine::log("自由模式结算");
            resetUI(nullptr, &reply);
            // Each box is stored as one string, for example item "1203" with count 5 as "1203:5",
            // which timeTike splits again. They are queued rather than shown at once because the
            // tick opens a single box at a time.
            if (!reply.boxItems.empty()) {
                engine::log("宝箱。。。");
                for (const BoxItem* box : reply.boxItems)
                    boxQueue.push_back(box->itemId + ":" + std::to_string(box->count));
            }
        }, false);
    }
    // This first fill gives guest play its result, as its counts are already in GameInfo. For
    // other players it shows zeros until the reply comes.
    resetUI(nullptr, nullptr);
    // Only a guest's challenge round is recorded here; a guest's free round is not.
    if (info->playMode == PLAY_MODE_GUEST && isChallenge())
        QuizRules::recordGuestResult();
    return true;
}

// Queues a label for timeTike instead of writing the final figure. Records are not taken out
// again, so after a reply a label has two: the one with target 0 from the first fill and the newer
// one. The newer stands later in the array and writes last in each tick, so its value is the one
// seen.
void BalanceScene::countUp(const char* name, int target) {
    auto* label = find<KPLabel>(name);
    if (label == nullptr)
        return;
    label->setText("0");
    countUps->addObject(ActionObj::create(label, target, 0));
}

void BalanceScene::resetUI(GameUpgradeFinishResponse* challenge, GameFreeFinishResponse* free) {
    GameInfo* info = GameInfo::shareGameInfo();
    if (auto* rays = find<KPImageView>("BG"))
        rays->setVisible(true);
    int right = 0, wrong = 0, gold = 0;
    // The score starts from zero at each call, but stars keeps its value unless a challenge branch
    // below sets it.
    score = 0;
    SoundManager* sound = SoundManager::shareSoundManager();
    if (challenge == nullptr && free == nullptr) {
        if (info->playMode == PLAY_MODE_GUEST) {
            right = info->rightCount;
            wrong = info->wrongCount;
            score = info->roundScore;
            // ticking is set once and not cleared, so the timer is scheduled a single time however
            // often resetUI runs.
            if (!ticking) {
                schedule(ENGINE_SCHEDULE(BalanceScene::timeTike), kTick);
                ticking = true;
            }
            if (isChallenge()) {
                if (auto* panel = find<KPPanel>("scorePanel"))
                    panel->setVisible(true);
                // A guest gets no star count from a reply, so it is worked out here from the score
                // and the row of the big tollgate, then clamped as the server's count is. It must
                // be set before presentStars, which reads the member.
                stars = QuizRules::clampStars(QuizRules::starsFor(score, QuizRules::tollgateRow(info->bigTollgate)));
                presentStars();
                if (stars == 0) {
                    if (auto* rays = find<KPImageView>("BG"))
                        rays->setEnable(false);
                }
                sound->playEffect(stars > 0 ? "sou_00017.wav" : "sou_00015.mp3");
            }
        }
    } else if (challenge != nullptr) {
        if (auto* panel = find<KPPanel>("scorePanel"))
            panel->setVisible(true);
        // Going on needs at least one star; onContinueClicked checks the stars again by itself.
        if (challenge->stars < 1) {
            if (auto* next = find<KPTextButton>("continueButton1"))
                next->setEnable(false);
        }
        // The server's count is shown as 0 to 3 stars whatever it sends.
        stars = QuizRules::clampStars(challenge->stars);
        presentStars();
        if (stars > 0) {
            sound->playEffect("sou_00017.wav");
            sound->playEffect("sou_00012.wav");
        } else {
            sound->playEffect("sou_00015.mp3");
        }
        right = challenge->rightCount;
        wrong = challenge->wrongCount;
        score = challenge->score;
        gold = challenge->gold;
    } else {
        // Free mode has no stars: the member is left alone here, so onSoundTimer finds 0 and plays
        // no star sound.
        if (auto* panel = find<KPPanel>("scorePanel"))
            panel->setVisible(false);
        right = free->rightCount;
        wrong = free->wrongCount;
        score = free->score;
        gold = free->gold;
        sound->playEffect("sou_00017.wav");
    }
    // Without a reply there is nothing to count yet, so the timer starts with the first real
    // figures. The same timer empties boxQueue, which the free reply fills just after this call.
    if ((challenge != nullptr || free != nullptr) && !ticking) {
        schedule(ENGINE_SCHEDULE(BalanceScene::timeTike), kTick);
        ticking = true;
    }
    // Has to be stored before onSetLabel runs 0.1 s later, since that method prints it in
    // challenge mode.
    rightRate = QuizRules::rightRate(right, wrong);
    engine::log("BalanceScene: %d right, %d wrong, score %d, gold %d, %d stars", right, wrong, score, gold, stars);
    countUp("rightAmountLabel", right);
    countUp("errorAmountLabel", wrong);
    runAction(engine::Sequence::createWithTwoActions(
        engine::DelayTime::create(0.1f), engine::CallFunc::create(this, ENGINE_CALLFUNC(BalanceScene::onSetLabel))));
    countUp("goldAmountLabel", gold);
    // One timer at a time. If the reply comes within the second that follows the first fill, the
    // waiting timer plays the sound for the new stars; if it comes later, this call schedules
    // another.
    if (!soundPending) {
        soundPending = true;
        scheduleOnce(ENGINE_SCHEDULE(BalanceScene::onSoundTimer), 1.0f);
    }
}

// Expects stars to be set and clamped to 0 to 3 already. It chooses the ribbon and its title, then
// starts one animation for each star earned.
void BalanceScene::presentStars() {
    auto* ribbon = find<KPImageView>("ribbon");
    if (stars > 0) {
        if (engine::Sprite* banner = spriteOver(ribbon, "choudai_1.png")) {
            if (engine::Animate* play = PublicMethod::createCCAnimation("choudai_", 1, 21, 0.04f, 1))
                banner->runAction(play);
        }
        // The title waits 0.6 s for the banner and grows for 0.15 s, so it stands at full size
        // after 0.75 s.
        showRibbonTitle(ribbon, kClearedTitle, kRibbonUnrolled);
    } else if (ribbon != nullptr) {
        // A failed round shows the ribbon component itself, without the unrolling banner, so the
        // title needs no delay. The ribbon is moved before the title is placed because the title
        // takes its position from it. The lift of 10 is relative to where the ribbon stands now.
        ribbon->setVisible(true);
        ribbon->setPosition(ribbon->getPosition() + engine::Vec2(0.f, 10.f));
        showRibbonTitle(ribbon, kFailedTitle, 0.f);
    }
    // The gap is the length of one star in starAnimation: 0.1 s of fade-in plus 13 times 0.04 s
    // makes 0.62 s. The second star thus starts at 0.62 s and the third at 1.24 s, each as the one
    // before it ends.
    const float gap = 0.62f;
    if (stars >= 1)
        runAniOne();
    if (stars >= 2)
        runAction(engine::Sequence::createWithTwoActions(
            engine::DelayTime::create(gap), engine::CallFunc::create(this, ENGINE_CALLFUNC(BalanceScene::runAniTwo))));
    if (stars >= 3)
        runAction(engine::Sequence::createWithTwoActions(
            engine::DelayTime::create(2 * gap),
            engine::CallFunc::create(this, ENGINE_CALLFUNC(BalanceScene::runAniThree))));
}

void BalanceScene::showRibbonTitle(KPComponent* ribbon, const char* text, float delay) {
    if (ribbon == nullptr || ribbon->getParent() == nullptr)
        return;
    // The label is created once and reused with a new text later. The parent's child list keeps
    // it, and ribbonTitle is only a plain pointer to it.
    if (ribbonTitle == nullptr) {
        ribbonTitle = StrokeLabel::create(text, KPLabel::kDefaultFont, kRibbonTitleSize, kRibbonTitleStroke,
                                          engine::Color3B(191, 54, 12), engine::TextHAlignment::CENTER,
                                          engine::TextVAlignment::CENTER);
        if (ribbonTitle == nullptr)
            return;
        ribbonTitle->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // One step above the ribbon's order, because the banner sprite shares the ribbon's own
        // order and would otherwise compete with the title.
        ribbon->getParent()->addChild(ribbonTitle, ribbon->getZOrder() + 1);
    } else {
        // An earlier pop may still be waiting or growing; left running, it would work on the scale
        // together with the new one.
        ribbonTitle->stopAllActions();
        ribbonTitle->setString(text);
    }
    ribbonTitle->setPosition(ribbon->getPosition() + engine::Vec2(0.f, kRibbonTitleRise));
    // Scale 0 keeps the title unseen during the delay, after which ScaleTo brings it to 1.
    ribbonTitle->setScale(0.f);
    ribbonTitle->runAction(engine::Sequence::createWithTwoActions(engine::DelayTime::create(delay),
                                                                  engine::ScaleTo::create(kRibbonTitlePop, 1.f)));
}

// Lays a sprite over the hidden star component, starting from the first frame: the prefix
// "starOne_" gives "starOne_1.png". If the component or the frame is missing, that star is skipped
// and the others still run.
void BalanceScene::starAnimation(const char* name, const char* prefix) {
    engine::Sprite* star = spriteOver(find<KPImageView>(name), std::string(prefix) + "1.png");
    if (star == nullptr)
        return;
    // FadeIn needs to start from a transparent sprite, or the star would be seen before its turn.
    star->setOpacity(0);
    engine::Animate* play = PublicMethod::createCCAnimation(prefix, 1, 13, 0.04f, 1);
    // The frame animation is optional: without it the first frame still fades in and remains. A
    // null must not enter the list, so the step is added only when it exists.
    std::vector<engine::FiniteTimeAction*> steps{engine::FadeIn::create(0.1f)};
    if (play != nullptr)
        steps.push_back(play);
    steps.push_back(engine::CallFunc::create(this, ENGINE_CALLFUNC(BalanceScene::onStarActionFinished)));
    star->runAction(engine::Sequence::create(steps));
}

// CallFunc calls a method without arguments, so each star has a small method of its own that
// supplies the names.
void BalanceScene::runAniOne() {
    starAnimation("star1", "starOne_");
}
void BalanceScene::runAniTwo() {
    starAnimation("star2", "starTwo_");
}
void BalanceScene::runAniThree() {
    starAnimation("star3", "starThree_");
}

void BalanceScene::onSoundTimer(float) {
    // Cleared first, so that a later resetUI can schedule the sound again.
    soundPending = false;
    static const char* const kStarSounds[] = {nullptr, "sou_00039.mp3", "sou_00040.mp3", "sou_00041.mp3"};
    // The range check also keeps the null entry at index 0 from being played.
    if (stars >= 1 && stars <= 3)
        SoundManager::shareSoundManager()->playEffect(kStarSounds[stars]);
}

// Runs every 0.02 s and does two separate jobs: it moves all the counting labels one step, then
// opens the next reward box if none is showing. The early return below therefore concerns the
// boxes only.
void BalanceScene::timeTike(float) {
    for (engine::Ref* object : *countUps) {
        auto* count = static_cast<ActionObj*>(object);
        if (count->component == nullptr)
            continue;
        // At 10 a tick a target of 230 is reached after 23 ticks, about half a second. Records
        // that have arrived go on writing the same text.
        count->current = QuizRules::countUp(count->current, count->target);
        count->component->setText(std::to_string(count->current));
    }
    if (boxQueue.empty() || boxShowing == 1)
        return;
    // A copy, not a reference, because the erase on the next line destroys the front element.
    const std::string entry = boxQueue.front();
    boxQueue.erase(boxQueue.begin());
    // "1203:5" gives item "1203" and count 5. A missing part falls back to an empty id or to 0.
    const std::vector<std::string> parts = PublicMethod::splite(entry, ':');
    boxItemId = parts.empty() ? std::string() : parts[0];
    boxCount = parts.size() > 1 ? QuizRules::toInt(parts[1]) : 0;
    // Set before the box is started, as the path without artwork goes straight on to the reward.
    // Setting it afterwards could overwrite the 0 written by onItemTipFinished and block the
    // queue.
    boxShowing = 1;
    engine::Sprite* box = engine::Sprite::createWithSpriteFrameName("kaixz_gai1.png");
    engine::Animate* open = PublicMethod::createCCAnimation("kaixz_gai", 1, 15, 0.1f, 1);
    SoundManager::shareSoundManager()->playEffect("sou_00019.wav");
    // The reward is still announced when the box cannot be drawn; only the opening animation is
    // left out.
    if (box == nullptr || open == nullptr) {
        onBoxActionFinished(nullptr);
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    box->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
    addChild(box, zorder::kQuizFigure);
    box->runAction(engine::Sequence::createWithTwoActions(
        open, engine::CallFuncN::create(this, ENGINE_CALLFUNC_N(BalanceScene::onBoxActionFinished))));
}

// Reached at the end of the opening animation with the box sprite, or directly from timeTike with
// null. It hands the item on with onItemTipFinished as callback, and until that callback comes no
// further box is opened.
void BalanceScene::onBoxActionFinished(engine::Node* box) {
    if (box != nullptr)
        box->removeFromParentAndCleanup(true);
    GameEvents::fire(GameEvents::ItemReward{
        {boxItemId}, {boxCount}, this, ENGINE_CALLFUNC_O(BalanceScene::onItemTipFinished)});
}

void BalanceScene::onItemTipFinished(engine::Ref*) {
    // The next tick may now take the next entry from boxQueue.
    boxShowing = 0;
}

void BalanceScene::onSetLabel() {
    // The number is built on the first call, often with score 0, and later calls only change its
    // value. It takes the place and drawing order of scoreImage, which fades in once alongside it.
    if (scoreNumber != nullptr) {
        scoreNumber->changeNumber(score, 0);
    } else if (auto* place = find<KPImageView>("scoreImage")) {
        scoreNumber = NumberLayer::create(score, "xinjiesuan-", "balance/balance.plist", "");
        if (scoreNumber != nullptr) {
            scoreNumber->setPoint(place->getPosition());
            place->getParent()->addChild(scoreNumber, place->getZOrder());
        }
        place->setOpacity(0);
        place->runAction(engine::FadeIn::create(1.2f));
    }
    auto* label = find<KPLabel>("highestscore");
    if (label == nullptr)
        return;
    // Challenge mode uses the same label for the right rate, so the best-score comparison below is
    // for free mode alone.
    if (isChallenge()) {
        label->setText("正确率：" + std::to_string(rightRate) + "%");
        return;
    }
    const int best = RoleInfoManager::getHighestScore();
    const int week = RoleInfoManager::getHighestWeekScore();
    // With a weekly best of 500 and an overall best of 900, a score of 450 shows just the 900, 700
    // also shows the record panel, and 950 changes the panel's picture and shows 950. An equal
    // score counts as reaching the record in both comparisons.
    if (score < week) {
        label->setText("历史最高分：" + std::to_string(best));
        return;
    }
    if (auto* record = find<KPPanel>("recordPanel"))
        record->setVisible(true);
    if (score < best) {
        label->setText("历史最高分：" + std::to_string(best));
    } else {
        if (auto* record = find<KPImageView>("record"))
            record->changeFrameName("xinjiesuan-lishizuigao.png");
        label->setText("历史最高分：" + std::to_string(score));
    }
}

// --- buttons ----------------------------------------------------------------------------

void BalanceScene::onReStartClicked(engine::Ref*) {
    GameInfo* info = GameInfo::shareGameInfo();
    // Guests play again without a stamina check. For others the cost comes from the tollgate's row
    // in challenge mode and from the stamina template in free mode, and a missing row costs
    // nothing.
    if (info->playMode != PLAY_MODE_GUEST) {
        int cost = 0;
        if (isChallenge()) {
            const SingleAnswerTemplate* row = QuizRules::tollgateRow(info->bigTollgate);
            cost = row != nullptr ? row->staminaCost : 0;
        } else {
            const TlTemplate* row = DateTemplate::shareDateTemplate()->findTiliTemplate();
            cost = row != nullptr ? row->freeModeCost : 0;
        }
        // Having exactly the cost is enough: 6 against 6 goes on. This only compares and takes no
        // stamina away. When it falls short, staminaShort takes over and the scene stays.
        if (RoleInfoManager::getTili() < cost) {
            QuizRules::staminaShort(this, sceneId);
            return;
        }
    }
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_ANSWER);
}

void BalanceScene::onContinueClicked(engine::Ref*) {
    GameInfo* info = GameInfo::shareGameInfo();
    // With 2 stars on small tollgate 4 this moves GameInfo to 5 and starts the next round. The
    // number is raised before the scene change because it is shared state. With no star, or before
    // the reply has set any, the button leads to the tollgate map.
    if (isChallenge() && stars > 0 && info->smallTollgate < 10) {
        info->smallTollgate += 1;
        SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                                 SCENE_ANSWER);
        return;
    }
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_TOLLGATE);
}

void BalanceScene::onExitClicked(engine::Ref*) {
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             isChallenge() ? SCENE_TOLLGATE : SCENE_MAIN_TOWER);
}

void BalanceScene::onSeeBackClicked(engine::Ref*) {
    // Pushed, where the other buttons replace the scene, so this result stays underneath the
    // review.
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_PUSH, SCENE_TRANSITION_FADE,
                                                             SCENE_ZHI_SHI_HUI_GU);
}

void BalanceScene::onCommentClicked(engine::Ref*) {
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_COMMENT);
}
