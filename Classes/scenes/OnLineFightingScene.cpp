/*
 * Runs a quiz duel on screen and leaves its rules, scores and clocks to a DuelRound. resetQuestion
 * lays out the question the round has moved to, taps go to checkAnswer, and updateLogic turns the
 * event bits of each tick into bars, sounds, marks and the step to the next question. A thrown
 * item is requested first and shown only when its reply arrives, while the rival's answers, hits
 * and the result come in as pushes. The round must exist before anything is drawn or timed, and it
 * sends its messages through this scene's send methods.
 */
#include "scenes/OnLineFightingScene.h"

#include <algorithm>

#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "data/DateTemplate.h"
#include "data/LanguagedjqpTemplate.h"
#include "data/LanguageqpTemplate.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/EraserSprite.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "gameComponet/ui/layer/EffectBingBaoLayer.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPLoadingBar.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "net/messages/DuelMessages.h"
#include "scenes/OnlineBalanceScene.h"
#include "scenes/Question.h"
#include "scenes/QuestionManager.h"
#include "scenes/ScreenParts.h"
#include "service/ItemManager.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"

namespace {

constexpr int kMusicOwner = 34;
const char* const kMusic = "mus_00007.mp3";
const char* const kColumns = "ABCD";
// The period of every repeating timer in this scene, 50 steps a second. The fades lose a fixed
// amount at each step, so this also sets how long they last.
constexpr float kTick = 0.02f;
// Template ids are handled as text and compared as such with the ids in replies and pushes.
const char* const kFlower = "35";
const char* const kSnowball = "67";
const char* const kCuttlefish = "68";
// Sheets that no description file names: the head pictures (drawn with the friend windows).
const char* const kHeadSheet = "head/head.plist";

// The second slot's button is plainly "Button" in the layout; the others are "AButton", "CButton"
// and "DButton". The slot must be 0 to 3, as it indexes kColumns.
std::string buttonName(int slot) {
    return slot == 1 ? std::string("Button") : std::string(1, kColumns[slot]) + "Button";
}
std::string named(int slot, const char* kind) {
    return std::string(1, kColumns[slot]) + kind;
}

// Gives the answer number stored first on a tapped option, not the position of the option. -1
// stands for no answer, here and in markChoice.
int slotOf(const std::vector<int>& ints) {
    return ints.empty() ? -1 : ints.front();
}

}  // namespace

engine::Node* OnLineFightingScene::createResultLayer() {
    // Its resources are registered with the duel's scene id, so they go with the duel.
    return OnlineBalanceScene::create(sceneId);
}

void OnLineFightingScene::onResultWithoutLayer(float) {
    leaveDuel();
}

// Back to the screen the duel was pushed over, or to the arena lobby when nothing lies beneath.
void OnLineFightingScene::leaveDuel() {
    SceneManager* scenes = SceneManager::shareSceneManager();
    if (scenes->getSceneStackSize() > 0)
        scenes->changeSceneWithAction(SCENE_CHANGE_POP, SCENE_TRANSITION_CURTAIN, SCENE_ONLINE_FIGHTING);
    else
        scenes->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, SCENE_ONLINE_ANSWER);
}

const ScreenDeclaration* OnLineFightingScene::declaration() const {
    // Built once, at the first call, and kept for the life of the program, so the returned pointer
    // stays valid for every duel.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "netplayUI/netplayUI.json";
        d.alignment = align::kCentre;
        d.touchPriority = touchprio::kScreen;
        d.background = "answer/teach_bg.png";
        // Button and panel of a letter share a handler, because text questions show the buttons
        // and picture questions the panels.
        d.handlers = {released("AButton", &OnLineFightingScene::onAButtonClicked),
                      released("APanel", &OnLineFightingScene::onAButtonClicked),
                      released("Button", &OnLineFightingScene::onBButtonClicked),
                      released("BPanel", &OnLineFightingScene::onBButtonClicked),
                      released("CButton", &OnLineFightingScene::onCButtonClicked),
                      released("CPanel", &OnLineFightingScene::onCButtonClicked),
                      released("DButton", &OnLineFightingScene::onDButtonClicked),
                      released("DPanel", &OnLineFightingScene::onDButtonClicked),
                      released("flowerButton", &OnLineFightingScene::onHongHuaUsed),
                      released("snowballButton", &OnLineFightingScene::onSnowUsed),
                      released("cuttlefishButton", &OnLineFightingScene::onWuZeiUsed)};
        d.pushes = {push(&OnLineFightingScene::onRivalAnswer), push(&OnLineFightingScene::onResult),
                    push(&OnLineFightingScene::onItemCancelled), push(&OnLineFightingScene::onItemHit)};
        return d;
    }();
    return &declared;
}

OnLineFightingScene* OnLineFightingScene::create(int sceneId) {
    return created(new OnLineFightingScene(), sceneId);
}

const GameMultiAnswerNotify* OnLineFightingScene::acceptedChallenge() {
    return dynamic_cast<const GameMultiAnswerNotify*>(
        Service::shareService()->findResponseInStack("GameMultiAnswerNotify"));
}

OnLineFightingScene::~OnLineFightingScene() {
    SoundManager::shareSoundManager()->stopBgMusic();
    SoundManager::shareSoundManager()->stopAllEffect();
    // The cached challenge belongs to this duel and goes with it, unless the mark was cleared
    // because a newer challenge already lies under the same name.
    if (cacheMark)
        Service::shareService()->removeResponseFromStack("GameMultiAnswerNotify");
}

bool OnLineFightingScene::initScene(int id) {
    // Uses the parameter and not the member, as the base class has not been initialised yet.
    ResourceManager::shareResourceManager()->addPlistFile(id, kHeadSheet);
    if (!GameScene::initScene(id))
        return false;
    const GameMultiAnswerNotify* challenge = acceptedChallenge();
    if (challenge != nullptr) {
        rivalName = challenge->rivalName;
        rivalId = challenge->rivalRoleId;
        rivalType = challenge->rivalRoleType;
    } else {
        engine::logWarning("OnLineFightingScene: no accepted challenge cached; the duel has no questions");
    }
    // Made even without a challenge, since resetQuestion, resetUI and the timers below use round
    // without a check.
    round = std::make_unique<DuelRound>(challenge, *this, QuestionManager::shareQuestionManager());

    // The words and their backgrounds stay hidden until speakTip shows them. "bingdong_image" is
    // hidden too and only gives the frozen marker its position.
    for (const char* hidden : {"leftWord", "leftWordBG", "rightWord", "rightWordBG", "leftchenghaoBG",
                               "rightchenghaoBG", "bingdong_image"}) {
        if (auto* c = findOptional<KPComponent>(hidden))
            c->setVisible(false);
    }
    // The question comes first: resetQuestion moves the round on, and resetUI then reads the new
    // question number.
    resetQuestion();
    resetUI();
    schedule(ENGINE_SCHEDULE(OnLineFightingScene::updateLogic), kTick);
    GameInfo::shareGameInfo()->fighterName = rivalName;
    for (const char* bar : {"leftTimeProgressBar", "rightTimeProgressBar"}) {
        if (auto* b = find<KPLoadingBar>(bar))
            b->setPercent(100.f);
    }
    SoundManager::shareSoundManager()->stopBgMusic();
    SoundManager::shareSoundManager()->playSceneBgMusic(kMusicOwner, kMusic, true);
    GameEvents::listen<&OnLineFightingScene::onUseItemEvent>(this);
    GameEvents::listen<&OnLineFightingScene::onLoadClose>(this);

    // The versus emblem between the two sides.
    if (auto* vs = findOptional<KPComponent>("vs")) {
        vs->setVisible(false);
        if (auto* emblem = findOptional<KPComponent>("Image_VS"))
            emblem->getParent()->reorderChild(emblem, 2);
        // "vs" only lends its position. With "Image_VS" set to 2, the lower effect at 1 turns
        // behind it and the upper one at 3 in front.
        const std::pair<const char*, int> layers[] = {{"vs_down_", 1}, {"vs_up_", 3}};
        for (const auto& [prefix, z] : layers) {
            engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(std::string(prefix) + "1.png");
            engine::Animate* turning = PublicMethod::createCCAnimation(prefix, 1, 30, 0.05f, -1);
            if (s == nullptr)
                continue;
            s->setPosition(vs->getPosition());
            vs->getParent()->addChild(s, z);
            if (turning != nullptr)
                s->runAction(turning);
        }
    }
    // Cooldown, replay and the age of effects each have their own timer, apart from updateLogic,
    // so its early returns do not stop them.
    schedule(ENGINE_SCHEDULE(OnLineFightingScene::cdTimer), kTick);
    schedule(ENGINE_SCHEDULE(OnLineFightingScene::onNpcFighterTimer), kTick);
    schedule(ENGINE_SCHEDULE(OnLineFightingScene::onSkillTimer), kTick);
    return true;
}

// ---- questions -------------------------------------------------------------------------------

bool OnLineFightingScene::isPicture() const {
    const Question* q = round->currentQuestion();
    return q != nullptr && q->kind == Question::kPictureKind;
}

// Moves the round to its next question and rebuilds the options from it. All four slots are first
// emptied and hidden, then as many as the question has are filled again.
void OnLineFightingScene::resetQuestion() {
    SoundManager::shareSoundManager()->stopAllEffect();
    SoundManager::shareSoundManager()->playSceneBgMusic(kMusicOwner, kMusic, true);
    // A fade of the rival's frozen marker stops where it stands.
    unschedule(ENGINE_SCHEDULE(OnLineFightingScene::snowCancelTimer));
    // When the round has no next question the screen is left as it is, with the last question's
    // marks still on it.
    if (!round->next())
        return;
    clearNodes();
    if (auto* bar = findOptional<KPLoadingBar>("rightTimeProgressBar"))
        bar->setPercent(100.f);
    for (int i = 0; i < 4; ++i) {
        if (auto* b = findOptional<KPComponent>(buttonName(i))) {
            b->setVisible(false);
            // The qualified call runs the base class version and bypasses any override in the
            // button class. It undoes the same kind of call made in showOptionsAgain.
            b->KPComponent::setEnable(true);
            // Emptied so that a tap or findKPButtonByIndex cannot meet an answer number left from
            // the question before.
            b->userInts.clear();
            if (auto* label = findOptional<KPComponent>(named(i, "Label"))) {
                label->setVisible(false);
                // Draw order counts only among children of one parent, so the label is raised over
                // its button only when the two share it.
                if (label->getParent() == b->getParent())
                    label->getParent()->reorderChild(label, b->getZOrder() + 1);
            }
        }
        if (auto* p = findOptional<KPComponent>(named(i, "Panel"))) {
            p->setVisible(false);
            p->userInts.clear();
        }
    }
    const Question* question = round->currentQuestion();
    if (auto* text = find<KPLabelColor>("questionContentLabel")) {
        // Anchored at its top left corner, the text keeps that corner in place however many lines
        // it takes.
        text->setAnchorPoint(engine::Vec2(0.f, 1.f));
        text->reset();
        text->setWidth(580);
        if (question != nullptr)
            text->appendLabel2(question->text, 30, "Helvetica-Bold", engine::Color3B(114, 85, 52));
    }
    if (question == nullptr)
        return;
    // order holds answer numbers, counted from 1, in the sequence they are shown. With {3, 1, 4,
    // 2} the first slot shows answer 3 and the second shows answer 1.
    const std::vector<int>& order = round->current()->order;
    const int n = static_cast<int>(order.size());
    const bool picture = isPicture();
    engine::Vec2 start;
    auto* a = findOptional<KPComponent>("APanel");
    auto* b = findOptional<KPComponent>("BPanel");
    auto* c = findOptional<KPComponent>("CPanel");
    if (picture)
        start = screenparts::answerRowStart(a, b, c, n);
    for (int i = 0; i < n; ++i) {
        const int k = order[static_cast<std::size_t>(i)];
        // A number outside 1 to kAnswerCount gives an empty text instead of being passed to the
        // question.
        const std::string text = k >= 1 && k <= Question::kAnswerCount ? question->answer(k) : std::string();
        if (picture) {
            auto* panel = findOptional<KPComponent>(named(i, "Panel"));
            if (panel == nullptr)
                continue;
            auto* frame = uifind::required<KPButton>(panel, "b", panel->getComponentName());
            if (frame != nullptr) {
                // Takes back what markChoice may have done to this frame: the pressed picture for
                // a right answer, the disabled state for a wrong one.
                frame->revertNormalImage();
                frame->setEnable(true);
            }
            panel->setVisible(true);
            // Panels stand side by side: with panels 150 wide the third one is 300 to the right of
            // start. The original position is left alone.
            panel->setPositionNoSetOriginalPosition(
                start + engine::Vec2(static_cast<float>(i) * panel->getContentSize().width, 0.f));
            if (frame != nullptr) {
                if (KPImageView* pic = KPImageView::createImageName("answerPicture/" + text + ".png", sceneId, true)) {
                    pic->setPosition(frame->getPosition());
                    panel->addChild(pic, frame->getZOrder() + 1);
                    // Listed as transient, so clearNodes takes the picture away before the next
                    // question.
                    transientNodes->addObject(pic);
                }
            }
            // The slot keeps the answer number and not its own position; taps and marks read it
            // from here, so the order can differ from question to question.
            panel->userInts.assign(1, k);
        } else {
            auto* button = findOptional<KPComponent>(buttonName(i));
            auto* label = findOptional<KPLabelColor>(named(i, "Label"));
            if (button == nullptr)
                continue;
            button->setVisible(true);
            button->userInts.assign(1, k);
            if (label != nullptr) {
                label->setVisible(true);
                label->reset();
                label->setWidth(180);
                label->appendLabel2(text, 25, "Helvetica-Bold", engine::Color3B(255, 255, 255));
            }
        }
    }
}

// Redraws numbers, names, scores and item counts from the round and the managers. It changes
// nothing in the round, so it is simply called again after every change.
void OnLineFightingScene::resetUI() {
    // At least 1 is shown, so a duel without questions reads "1." and "1/1" instead of zeros.
    const int number = std::max(round->questionIndex(), 1);
    if (auto* n = findOptional<KPLabel>("number")) {
        n->setFontSize(30);
        n->setText(std::to_string(number) + ".");
    }
    if (auto* progress = findOptional<KPLabel>("questionNumberLabel")) {
        progress->setFontSize(40);
        progress->setText(std::to_string(number) + "/" + std::to_string(std::max(round->questionCount(), 1)));
    }
    const struct Side {
        const char* name;
        const char* head;
        const char* bar;
        const char* score;
        std::string who;
        int type;
        int points;
    } sides[] = {{"myNameLabel", "myHeadPanel", "myProgressBar", "myScoreLabel", RoleInfoManager::getRoleName(),
                  RoleInfoManager::getRoleType(), round->myScore()},
                 {"rivalNameLabel", "rivalHeadPanel", "rivalProgressBar", "rivalScoreLabel", rivalName, rivalType,
                  round->rivalScore()}};
    for (const Side& s : sides) {
        if (auto* name = findOptional<KPLabel>(s.name)) {
            name->setFontSize(20);
            name->setText(s.who);
        }
        if (auto* head = findOptional<KPComponent>(s.head)) {
            const std::string frame = PublicMethod::getRoleHeadByType(s.type);
            // The head picture carries tag 1 and is added only when no child has that tag;
            // otherwise each redraw would lay another one on top.
            if (head->getChildByTag(1) == nullptr && !frame.empty()) {
                if (KPImageView* picture = KPImageView::createWithFrameName(frame)) {
                    const engine::Size size = head->getContentSize();
                    picture->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
                    head->addChild(picture, 1, 1);
                }
            }
        }
        if (auto* bar = findOptional<KPLoadingBar>(s.bar))
            bar->setPercent(static_cast<float>(round->scorePercent(s.points)));
        if (auto* score = findOptional<KPLabel>(s.score)) {
            score->setFontSize(30);
            score->setText(std::to_string(s.points));
        }
    }
    const std::pair<const char*, const char*> items[] = {
        {kFlower, "flower"}, {kSnowball, "snowball"}, {kCuttlefish, "cuttlefish"}};
    for (const auto& [id, base] : items) {
        const int count = ItemManager::getItemCountByTemplateId(id);
        auto* amount = findOptional<KPLabel>(std::string(base) + "Amount");
        auto* bg = findOptional<KPImageView>(std::string(base) + "AmountBG");
        if (amount != nullptr) {
            amount->setText(std::to_string(count));
            if (bg != nullptr && amount->getParent() != nullptr)
                amount->getParent()->reorderChild(amount, bg->getZOrder() + 11);
        }
        // From 10 upwards the count has two digits and its background is widened to 31 by 24.
        if (bg != nullptr && count > 9)
            bg->changeCapInset(engine::Rect(9.f, 0.f, 1.f, 1.f), engine::Size(31.f, 24.f));
    }
}

void OnLineFightingScene::clearNodes() {
    // The list is emptied only after the loop, so it does not change while it is being walked.
    for (engine::Ref* node : *transientNodes) static_cast<engine::Node*>(node)->removeFromParentAndCleanup(true);
    transientNodes->removeAllObjects();
}

void OnLineFightingScene::removeTransient(engine::Node* node) {
    if (node == nullptr)
        return;
    const engine::RefPtr<engine::Node> keep(node);  // the list may hold the last reference
    // Also dropped from the list, so that a finished animation is not held there and removed a
    // second time by clearNodes.
    transientNodes->removeObject(node);
    node->removeFromParentAndCleanup(true);
}

// Looks an option up by answer number, not by position: with the order {3, 1, 4, 2}, answer 4 is
// found in the third slot. Null means that no filled slot has that number.
KPComponent* OnLineFightingScene::findKPButtonByIndex(int answerNo, bool picture) const {
    for (int i = 0; i < 4; ++i) {
        auto* c = findOptional<KPComponent>(picture ? named(i, "Panel") : buttonName(i));
        if (c != nullptr && !c->userInts.empty() && c->userInts.front() == answerNo)
            return c;
    }
    return nullptr;
}

// ---- the player's answer ------------------------------------------------------------------

void OnLineFightingScene::onAButtonClicked(engine::Ref* sender) {
    // An option without a stored number has no answer behind it, so the tap is dropped. The other
    // letters work the same way.
    if (auto* c = dynamic_cast<KPComponent*>(sender); c != nullptr && !c->userInts.empty())
        checkAnswer(0, slotOf(c->userInts));
}
void OnLineFightingScene::onBButtonClicked(engine::Ref* sender) {
    if (auto* c = dynamic_cast<KPComponent*>(sender); c != nullptr && !c->userInts.empty())
        checkAnswer(1, slotOf(c->userInts));
}
void OnLineFightingScene::onCButtonClicked(engine::Ref* sender) {
    if (auto* c = dynamic_cast<KPComponent*>(sender); c != nullptr && !c->userInts.empty())
        checkAnswer(2, slotOf(c->userInts));
}
void OnLineFightingScene::onDButtonClicked(engine::Ref* sender) {
    if (auto* c = dynamic_cast<KPComponent*>(sender); c != nullptr && !c->userInts.empty())
        checkAnswer(3, slotOf(c->userInts));
}
void OnLineFightingScene::onEButtonClicked(engine::Ref*) {
    checkAnswer(4, -1);
}

void OnLineFightingScene::checkAnswer(int, int answerNo) {
    // The round decides whether an answer counts now. When it refuses, there is no sound, no mark
    // and no redraw.
    if (!round->answer(answerNo))
        return;
    const bool right = round->myRight();
    SoundManager::shareSoundManager()->playEffect(right ? "sou_00009.mp3" : "sou_00008.wav");
    markChoice(answerNo, right, true);
    resetUI();
}

// Marks one option as right or wrong, for the player's choice and later for the rival's. -1 finds
// no option and marks nothing.
void OnLineFightingScene::markChoice(int answerNo, bool right, bool withEffect) {
    const bool picture = isPicture();
    KPComponent* option = answerNo == -1 ? nullptr : findKPButtonByIndex(answerNo, picture);
    if (option != nullptr) {
        if (picture) {
            if (auto* frame = uifind::required<KPButton>(option, "b", option->getComponentName())) {
                // A picture option keeps its place and changes its frame: pressed for right,
                // disabled for wrong.
                if (right)
                    frame->revertPressImage();
                else
                    frame->setEnable(false);
            }
        } else {
            // A text option's button is hidden and a mark put in its place at the same draw order,
            // so a label raised one step above the button stays readable over the mark.
            option->setVisible(false);
            if (KPImageView* mark = KPImageView::createWithFrameName(right ? "daduianniu.png" : "ancuoanniu.png")) {
                mark->setPosition(option->getPosition());
                option->getParent()->addChild(mark, option->getZOrder());
                transientNodes->addObject(mark);
            }
        }
    }
    // The rival's choice is marked without the effect, because updateLogic shows his gain itself
    // when his score changes.
    if (right && withEffect)
        showScoreGain(true);
}

void OnLineFightingScene::showScoreGain(bool mine) {
    auto* at = findOptional<KPComponent>(mine ? "jiafen2" : "jiafen1");
    if (at == nullptr)
        return;
    engine::Sprite* gain = playOnce("jiafeng_", 0, 47, "", ENGINE_CALLFUNC_N(OnLineFightingScene::onJiaFenActionFinished));
    if (gain == nullptr)
        return;
    // playOnce gets no place name here, so the position is set afterwards, as a world point
    // because the sprite is a child of the scene. The player's side uses the same pictures
    // mirrored.
    gain->setPosition(at->getWorldPoint());
    if (mine)
        gain->setScaleX(-1.f);
}

void OnLineFightingScene::onJiaFenActionFinished(engine::Node* sprite) {
    if (sprite != nullptr)
        sprite->removeFromParentAndCleanup(true);
}

engine::Sprite* OnLineFightingScene::playOnce(const std::string& prefix, int first, int last, const std::string& at,
                                             engine::SEL_CallFuncN done) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(prefix + std::to_string(first) + ".png");
    // Without its first frame nothing is shown and done is not called. A caller that needs the end
    // of the animation must act on the null itself, as onItemHit does.
    if (s == nullptr)
        return nullptr;
    if (!at.empty()) {
        if (auto* where = findOptional<KPComponent>(at))
            s->setPosition(where->getWorldPoint());
    }
    addChild(s, kEffectZOrder);
    engine::Animate* frames = PublicMethod::createCCAnimation(prefix, first, last, 0.02f, 1);
    engine::Sprite* self = s;
    auto* end = engine::CallFunc::create([this, self, done] { (this->*done)(self); });
    if (frames != nullptr)
        s->runAction(engine::Sequence::createWithTwoActions(frames, end));
    else
        s->runAction(end);
    return s;
}

void OnLineFightingScene::showGlow(const char* where) {
    auto* at = findOptional<KPComponent>(where);
    if (at == nullptr)
        return;
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("sjt_0.png");
    if (glow == nullptr)
        return;
    glow->setPosition(at->getPosition());
    at->getParent()->addChild(glow, at->getZOrder());
    if (engine::Animate* a = PublicMethod::createCCAnimation("sjt_", 0, 29, 0.02f, -1))
        glow->runAction(a);
    // The glow keeps playing after this call and is taken away by clearNodes at the next question.
    transientNodes->addObject(glow);
}

// Brings back the options that a flower or a mark had hidden, once the question is settled. Slots
// beyond the number of answers stay hidden, and the text buttons are disabled.
void OnLineFightingScene::showOptionsAgain() {
    const bool picture = isPicture();
    const int n = round->current() != nullptr ? static_cast<int>(round->current()->order.size()) : 0;
    for (int i = 0; i < 4; ++i) {
        if (picture) {
            if (auto* p = findOptional<KPComponent>(named(i, "Panel")); p != nullptr && i < n)
                p->setVisible(true);
            continue;
        }
        auto* b = findOptional<KPComponent>(buttonName(i));
        if (b == nullptr)
            continue;
        b->KPComponent::setEnable(false);
        if (i < n) {
            b->setVisible(true);
            if (auto* l = findOptional<KPComponent>(named(i, "Label")))
                l->setVisible(true);
        }
    }
}

// ---- the ticks ------------------------------------------------------------------------------

void OnLineFightingScene::updateLogic(float dt) {
    // The result is a set of bits, and one tick may carry several, so each is tested separately
    // and in this order.
    const int events = round->tick(dt);
    if (events & DuelRound::kResultLost) {
        leaveWithoutResult();
        return;
    }
    // Bubbles are handled before the settled check below, so a line that falls due after settling
    // is still spoken.
    if (events & DuelRound::kMyBubble)
        speakTip(round->myBubbleKind, true, RoleInfoManager::getRoleType());
    if (events & DuelRound::kRivalBubble)
        speakTip(round->rivalBubbleKind, false, rivalType);
    // The tick that settles the question passes once to show the outcome. Later ticks stop here
    // until the round has moved on.
    if (round->settled() && !(events & DuelRound::kSettled))
        return;
    if (!round->answered()) {
        // The player's bar stops where it stood when the answer was given. Until then it shows the
        // share of time left: with a quarter of the time gone it stands at 75.
        const float left = DuelRound::kQuestionSeconds - round->elapsed();
        if (auto* bar = findOptional<KPLoadingBar>("leftTimeProgressBar"))
            bar->setPercent(left <= 0.f ? 0.f : left / DuelRound::kQuestionSeconds * 100.f);
    }
    // Running out of time sounds like a wrong answer, but there is no option to mark.
    if (events & DuelRound::kTimeOut) {
        SoundManager::shareSoundManager()->playEffect("sou_00008.wav");
        resetUI();
    }
    if (events & DuelRound::kWarningTick)
        SoundManager::shareSoundManager()->playEffect("sou_00007.wav");
    if (events & DuelRound::kMyGlow)
        showGlow("guang3");
    if (events & DuelRound::kRivalGlow)
        showGlow("guang4");
    if (events & DuelRound::kRivalScored) {
        resetUI();
        if (round->rivalRightNow)
            showScoreGain(false);
    }
    // The rival's bar follows his clock only until his answer to this question is known, then it
    // stays where it is.
    if (round->revealedForCurrent() == nullptr) {
        if (auto* bar = findOptional<KPLoadingBar>("rightTimeProgressBar"))
            bar->setPercent(round->rivalClockPercent());
    }
    if (events & DuelRound::kSettled) {
        const QuestionAnswerObj* rival = round->revealedForCurrent();
        // The rival's choice is shown only now that the question is settled. An answer number of
        // -1 leaves nothing to mark.
        if (rival != nullptr && rival->answerNo != -1)
            markChoice(rival->answerNo, round->rivalRight(), false);
        showOptionsAgain();
        resetUI();
        // The outcome stays in sight for kSettleSeconds before onShowResult brings the next
        // question.
        scheduleOnce(ENGINE_SCHEDULE(OnLineFightingScene::onShowResult), DuelRound::kSettleSeconds);
    }
}

void OnLineFightingScene::onNpcFighterTimer(float dt) {
    round->replayTick(dt);
}

void OnLineFightingScene::onShowResult(float) {
    // A round that has finished in the meantime gets no further question.
    if (round->finished())
        return;
    resetQuestion();
    resetUI();
}

void OnLineFightingScene::leaveWithoutResult() {
    // updateLogic goes on ticking while the scene change runs, so the flag keeps the tip and the
    // change from being repeated.
    if (left)
        return;
    left = true;
    PopupHost::showTip("对战结果未到达");
    leaveDuel();
}

// ---- the rival and the result ---------------------------------------------------------------

void OnLineFightingScene::onRivalAnswer(GameMultiPushNotify& notify) {
    // A true return is the round's sign for telling the player that the rival has dropped out.
    if (round->rivalPush(notify.result, notify.answer.get()))
        GameEvents::fire(GameEvents::TipInfo{GameEvents::TipInfo::kToast, "对方掉线!"});
}

void OnLineFightingScene::onResult(GameMultiResultNotify& notify) {
    engine::log("对战结算");
    Service* service = Service::shareService();
    // Leaves exactly this notice cached under its name before the result layer is made. When it is
    // already the cached one it is not touched.
    if (service->findResponseInStack("GameMultiResultNotify") != &notify) {
        service->removeResponseFromStack("GameMultiResultNotify");
        service->pushResponseToStack("GameMultiResultNotify", &notify);
    }
    clearNodes();
    endEffects();
    // A next question may already be waiting on this timer and would otherwise be drawn beneath
    // the result.
    unschedule(ENGINE_SCHEDULE(OnLineFightingScene::onShowResult));
    SoundManager::shareSoundManager()->stopAllEffect();
    round->result();
    // A result layer that is already up is kept, so a second notice does not lay another over it.
    if (resultLayer == nullptr) {
        resultLayer = createResultLayer();
        if (resultLayer != nullptr) {
            addChild(resultLayer, kResultZOrder);
        } else {
            // No result screen to leave by: say how it went and go back to where the duel began.
            PopupHost::showTip(notify.result == 1 ? "胜利" : notify.result == -1 ? "失败" : "平局");
            scheduleOnce(ENGINE_SCHEDULE(OnLineFightingScene::onResultWithoutLayer), 3.0f);
        }
    }
}

void OnLineFightingScene::endEffects() {
    // Nothing of the duel may stay over the result's buttons.
    unschedule(ENGINE_SCHEDULE(OnLineFightingScene::wuzeiTimer));
    unschedule(ENGINE_SCHEDULE(OnLineFightingScene::wuzeiCancelTimer));
    unschedule(ENGINE_SCHEDULE(OnLineFightingScene::snowCancelTimer));
    if (ink != nullptr) {
        ink->removeFromParentAndCleanup(true);
        ink = nullptr;
    }
    if (inkMarker != nullptr) {
        inkMarker->removeFromParentAndCleanup(true);
        inkMarker = nullptr;
    }
    if (ice != nullptr) {
        // Moving the layer out empties the member at once, while the local reference keeps the
        // layer alive through its removal. onGone is cleared first so that the removal cannot call
        // back into this scene.
        const engine::RefPtr<EffectBingBaoLayer> gone = std::move(ice);
        gone->onGone = nullptr;
        gone->removeFromParentAndCleanup(true);
    }
    if (frozenMarker != nullptr) {
        frozenMarker->removeFromParentAndCleanup(true);
        frozenMarker = nullptr;
    }
}

// ---- items ------------------------------------------------------------------------------------

int OnLineFightingScene::visibleOptions() const {
    // Counts the slots in sight for the kind of question shown. Options hidden by a flower or
    // replaced by a mark do not count.
    const bool picture = isPicture();
    int shown = 0;
    for (int i = 0; i < 4; ++i) {
        auto* c = findOptional<KPComponent>(picture ? named(i, "Panel") : buttonName(i));
        if (c != nullptr && c->isVisible())
            ++shown;
    }
    return shown;
}

bool OnLineFightingScene::isCanUseHongHua() const {
    return visibleOptions() > 1;
}

void OnLineFightingScene::onHongHuaUsed(engine::Ref*) {
    engine::log("小红花使用");
    const ItemInfo* flower = ItemManager::findItemByTemplateId(kFlower);
    bool tooMany = false;
    // After an answer the option count is passed as 0, and without a flower the slot is -1. The
    // round weighs both and reports through tooMany when the uses are spent.
    round->flowerTap(round->answered() ? 0 : visibleOptions(), flower != nullptr ? flower->slot : -1, tooMany);
    if (tooMany)
        GameEvents::fire(GameEvents::TipInfo{GameEvents::TipInfo::kToast,
                                             "每局只能使用" + std::to_string(DuelRound::kFlowerUses) + "次"});
}

void OnLineFightingScene::onSnowUsed(engine::Ref*) {
    engine::log("冰雪使用");
    const ItemInfo* snow = ItemManager::findItemByTemplateId(kSnowball);
    // Both the item and a count above zero are needed. The buttons do not change yet; playThrow
    // starts the cooldown look when the reply has come.
    if (snow == nullptr || ItemManager::getItemCountByTemplateId(kSnowball) <= 0)
        return;
    round->throwItem(kSnowball, snow->slot);
}

void OnLineFightingScene::onWuZeiUsed(engine::Ref*) {
    engine::log("乌贼使用");
    const ItemInfo* fish = ItemManager::findItemByTemplateId(kCuttlefish);
    if (fish == nullptr || ItemManager::getItemCountByTemplateId(kCuttlefish) <= 0)
        return;
    round->throwItem(kCuttlefish, fish->slot);
}

void OnLineFightingScene::onLoadClose(const GameEvents::LoadClose&) {
    // A server error answers a use instead of its reply: nothing waits any more.
    round->clearPending();
}

void OnLineFightingScene::onUseItemEvent(const GameEvents::UseItem& reply) {
    const std::string& id = reply.templateId;
    // Both waiting requests are told of the reply before the empty id returns below. The flower is
    // asked first, and only when one is pending.
    const bool flowerOk = round->flowerPending() ? round->flowerAnswered(id) : false;
    const std::string thrown = round->throwAnswered(id);
    if (id.empty())
        return;
    if (flowerOk) {
        const Question* q = round->currentQuestion();
        const bool picture = isPicture();
        for (int i = 0; q != nullptr && i < 4; ++i) {
            auto* c = findOptional<KPComponent>(picture ? named(i, "Panel") : buttonName(i));
            // The flower takes the first visible wrong option in slot order. With the order {3, 1,
            // 4, 2} and right answer 3, the first slot is passed over and the second, answer 1, is
            // hidden.
            if (c == nullptr || !c->isVisible() || c->userInts.empty() || c->userInts.front() == q->rightAnswer)
                continue;
            c->setVisible(false);
            if (!picture) {
                if (auto* l = findOptional<KPComponent>(named(i, "Label")))
                    l->setVisible(false);
            }
            // One flower removes one option, so the search ends at the first hit.
            break;
        }
    }
    if (!thrown.empty())
        playThrow(thrown);
    resetUI();
}

void OnLineFightingScene::playThrow(const std::string& itemId) {
    // Either item puts both throwing buttons into cooldown, whichever of them was used.
    setCdLook(true);
    if (itemId == kSnowball) {
        engine::Sprite* s = playOnce("rengxueqiu_", 1, 16, "", ENGINE_CALLFUNC_N(OnLineFightingScene::onThrowSnowFinished));
        if (s != nullptr) {
            if (auto* at = findOptional<KPComponent>("throwSnowBallPic")) {
                // The placeholder's scale and rotation are taken over too, which playOnce does not
                // do; hence the empty place name above.
                s->setPosition(at->getWorldPoint());
                s->setScale(at->getScale());
                s->setRotation(at->getRotation());
            }
            transientNodes->addObject(s);
        }
        // Each throw makes both sides speak. onItemHit uses the same pairs with the sides
        // exchanged: 5 and 7 for a snowball, 4 and 6 for the cuttlefish. The role type is 0
        // because these kinds do not use it.
        speakTip(5, true, 0);
        speakTip(7, false, 0);
    } else {
        engine::Sprite* s = playOnce("zms000_", 1, 13, "penmoshui", ENGINE_CALLFUNC_N(OnLineFightingScene::onPenMoFinished));
        if (s != nullptr)
            transientNodes->addObject(s);
        speakTip(4, true, 0);
        speakTip(6, false, 0);
    }
}

void OnLineFightingScene::onThrowSnowFinished(engine::Node* sprite) {
    // A marker still up from an earlier throw is replaced, so there is one at most. Its age starts
    // again at 0, and onSkillTimer counts from there.
    if (frozenMarker != nullptr)
        frozenMarker->removeFromParentAndCleanup(true);
    frozenMarker = engine::Sprite::createWithSpriteFrameName("bingdong_yyyagj.png");
    frozenAge = 0.f;
    if (frozenMarker != nullptr) {
        if (auto* at = findOptional<KPComponent>("bingdong_image"))
            frozenMarker->setPosition(at->getWorldPoint());
        addChild(frozenMarker, kEffectZOrder);
    }
    removeTransient(sprite);
}

void OnLineFightingScene::onPenMoFinished(engine::Node* sprite) {
    if (inkMarker != nullptr)
        inkMarker->removeFromParentAndCleanup(true);
    inkMarker = engine::Sprite::createWithSpriteFrameName("zms000_13.png");
    inkMarkerAge = 0.f;
    if (inkMarker != nullptr) {
        if (sprite != nullptr)
            inkMarker->setPosition(sprite->getPosition());
        addChild(inkMarker, kEffectZOrder);
    }
    // The sprite goes last, because the marker has just taken its position.
    removeTransient(sprite);
}

void OnLineFightingScene::setCdLook(bool cooling) {
    const std::pair<const char*, const char*> buttons[] = {{"cuttlefishButton", "zhangyu.png"},
                                                           {"snowballButton", "xueqiu.png"}};
    for (const auto& [name, frame] : buttons) {
        // The reference picks the member that belongs to this button, so the lines below clear and
        // refill the right one.
        engine::RefPtr<engine::Node>& timer = std::string(name) == "snowballButton" ? cdSnow : cdWuzei;
        auto* button = findOptional<KPButton>(name);
        if (button == nullptr)
            continue;
        button->setEnable(!cooling);
        // The old cooldown picture is removed in both cases, so starting again does not stack a
        // second one on the button.
        if (timer != nullptr) {
            timer->removeFromParentAndCleanup(true);
            timer = nullptr;
        }
        if (!cooling)
            continue;
        engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(frame);
        engine::ProgressTimer* progress = face != nullptr ? engine::ProgressTimer::create(face) : nullptr;
        if (progress == nullptr)
            continue;
        // The picture starts empty and is filled by cdTimer as the cooldown passes.
        progress->setPercentage(0.f);
        progress->setPosition(button->getPosition());
        button->getParent()->addChild(progress, button->getZOrder() + 1);
        timer = progress;
    }
}

void OnLineFightingScene::cdTimer(float dt) {
    if (!round->isCding())
        return;
    const bool ended = round->cooldownTick(dt);
    if (ended) {
        setCdLook(false);
        return;
    }
    // The share of the cooldown already passed, in percent; halfway through, both pictures stand
    // at 50.
    const float percent = round->cooldownElapsed() / DuelRound::kCooldownSeconds * 100.f;
    for (engine::Node* timer : {cdSnow.get(), cdWuzei.get()}) {
        if (auto* p = dynamic_cast<engine::ProgressTimer*>(timer))
            p->setPercentage(percent);
    }
}

void OnLineFightingScene::onItemHit(GameMultiUseItemNotify& notify) {
    engine::log("对方战斗中使用道具:%s", notify.itemId.c_str());
    // A hit that arrives after the end of the duel must not put ice or ink over the result.
    if (round->finished())
        return;
    lastItemId = notify.itemId;
    if (notify.itemId == kSnowball) {
        // The snowball normally lands when this animation ends. Without the animation it lands at
        // once, so a missing picture does not spare the player the effect; the ink below follows
        // the same rule.
        engine::Sprite* s = playOnce("beirengxueqiu_", 1, 10, "beirenxueqiuPic",
                                     ENGINE_CALLFUNC_N(OnLineFightingScene::onBeThrowSnowFinished));
        if (s != nullptr)
            transientNodes->addObject(s);
        else
            landSnowball();
        speakTip(7, true, 0);
        speakTip(5, false, 0);
    } else if (notify.itemId == kCuttlefish) {
        engine::Sprite* s = playOnce("msmy000_", 1, 33, "penmoshui2",
                                     ENGINE_CALLFUNC_N(OnLineFightingScene::onPenMo2Finished));
        if (s != nullptr)
            transientNodes->addObject(s);
        else
            landInk();
        speakTip(6, true, 0);
        speakTip(4, false, 0);
    }
}

void OnLineFightingScene::onBeThrowSnowFinished(engine::Node* sprite) {
    removeTransient(sprite);
    landSnowball();
}

void OnLineFightingScene::landSnowball() {
    // A new hit replaces ice that is still up. Its onGone is cleared first, since it would
    // otherwise empty the member that is about to hold the new layer.
    if (ice != nullptr) {
        const engine::RefPtr<EffectBingBaoLayer> old = std::move(ice);
        old->onGone = nullptr;
        old->removeFromParentAndCleanup(true);
    }
    ice = EffectBingBaoLayer::create(sceneId);
    if (ice == nullptr)
        return;
    // The round hears of the effect only once there is a layer to show, so it does not count ice
    // that could not be made.
    round->effectShown(kSnowball);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    ice->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
    // Breaking the ice ends the effect in the round before its time. onGone empties the member, so
    // onSkillTimer does not go on ageing a layer that has left.
    ice->onBroken = [this] { round->cancelEffect(kSnowball); };
    ice->onGone = [this] { ice = nullptr; };
    addChild(ice, kEffectZOrder);
}

void OnLineFightingScene::onPenMo2Finished(engine::Node* sprite) {
    // The position is copied before the sprite is removed. It then overrides the place landInk
    // chose, so the ink lies where the animation ended.
    const engine::Vec2 at = sprite != nullptr ? sprite->getPosition() : engine::Vec2();
    removeTransient(sprite);
    landInk();
    if (ink != nullptr && sprite != nullptr)
        ink->setPosition(at);
}

void OnLineFightingScene::landInk() {
    if (ink != nullptr)
        ink->removeFromParentAndCleanup(true);
    // A fade still running for the old ink would go straight on with the new one, as the timer
    // works on whatever ink holds.
    unschedule(ENGINE_SCHEDULE(OnLineFightingScene::wuzeiTimer));
    ink = EraserSprite::create("msmy000_33.png", true, 1);
    if (ink == nullptr)
        return;
    round->effectShown(kCuttlefish);
    if (auto* at = findOptional<KPComponent>("penmoshui2"))
        ink->setPosition(at->getWorldPoint());
    addChild(ink, kEffectZOrder);
}

void OnLineFightingScene::onItemCancelled(GameMultiCancelItemNotify& notify) {
    engine::log("对方取消道具效果");
    // Concerns the markers for items the player threw. The fade starts only while the matching
    // marker is up, and the timer then removes it.
    if (notify.itemId == kSnowball && frozenMarker != nullptr)
        schedule(ENGINE_SCHEDULE(OnLineFightingScene::snowCancelTimer), kTick);
    else if (notify.itemId == kCuttlefish && inkMarker != nullptr)
        schedule(ENGINE_SCHEDULE(OnLineFightingScene::wuzeiCancelTimer), kTick);
}

void OnLineFightingScene::onSkillTimer(float dt) {
    if (round->finished())
        return;
    // An age of -1 means the time is already up. The checks run from left to right, so age grows
    // only on an effect that exists and has not expired, and each expiry is acted on once.
    const float life = DuelRound::kEffectSeconds;
    if (inkMarker != nullptr && inkMarkerAge != -1.f && (inkMarkerAge += dt) >= life) {
        inkMarkerAge = -1.f;
        schedule(ENGINE_SCHEDULE(OnLineFightingScene::wuzeiCancelTimer), kTick);
    }
    if (ink != nullptr && ink->age != -1.f && (ink->age += dt) >= life) {
        ink->age = -1.f;
        // Ink and ice lie on the player's own side, so their end is reported to the round. The two
        // markers for the rival only fade here.
        round->cancelEffect(kCuttlefish);
        schedule(ENGINE_SCHEDULE(OnLineFightingScene::wuzeiTimer), kTick);
    }
    if (frozenMarker != nullptr && frozenAge != -1.f && (frozenAge += dt) >= life) {
        frozenAge = -1.f;
        schedule(ENGINE_SCHEDULE(OnLineFightingScene::snowCancelTimer), kTick);
    }
    if (ice != nullptr && ice->age != -1.f && (ice->age += dt) >= life) {
        ice->age = -1.f;
        ice->hidde();
        round->cancelEffect(kSnowball);
    }
}

namespace {
// One fade step: true once the node should go.
bool fadeStep(engine::Node* node, float& opacity) {
    // From 255 the opacity reaches 50 at the 41st step, about 0.8 s at the tick used here, and the
    // node goes then instead of fading to nothing. Callers read the opacity back from the node
    // each time, so no fade state is kept between steps.
    opacity -= 5.f;
    if (opacity <= 50.f)
        return true;
    node->setOpacity(static_cast<uint8_t>(opacity));
    return false;
}
}  // namespace

void OnLineFightingScene::snowCancelTimer(float) {
    // The marker may have been removed by another path since the fade began, so the timer ends
    // itself when there is nothing left to fade.
    if (frozenMarker == nullptr) {
        unschedule(ENGINE_SCHEDULE(OnLineFightingScene::snowCancelTimer));
        return;
    }
    float opacity = frozenMarker->getOpacity();
    if (fadeStep(frozenMarker, opacity)) {
        unschedule(ENGINE_SCHEDULE(OnLineFightingScene::snowCancelTimer));
        frozenMarker->removeFromParentAndCleanup(true);
        frozenMarker = nullptr;
    }
}

void OnLineFightingScene::wuzeiCancelTimer(float) {
    if (inkMarker == nullptr) {
        unschedule(ENGINE_SCHEDULE(OnLineFightingScene::wuzeiCancelTimer));
        return;
    }
    float opacity = inkMarker->getOpacity();
    if (fadeStep(inkMarker, opacity)) {
        unschedule(ENGINE_SCHEDULE(OnLineFightingScene::wuzeiCancelTimer));
        inkMarker->removeFromParentAndCleanup(true);
        inkMarker = nullptr;
    }
}

void OnLineFightingScene::wuzeiTimer(float) {
    if (ink == nullptr) {
        unschedule(ENGINE_SCHEDULE(OnLineFightingScene::wuzeiTimer));
        return;
    }
    // The ink's opacity is read through its own getOpac, while fadeStep writes it with setOpacity
    // as for the two markers.
    float opacity = ink->getOpac();
    if (fadeStep(ink, opacity)) {
        unschedule(ENGINE_SCHEDULE(OnLineFightingScene::wuzeiTimer));
        ink->removeFromParentAndCleanup(true);
        ink = nullptr;
    }
}

// ---- bubbles ----------------------------------------------------------------------------------

void OnLineFightingScene::speakTip(int kind, bool mine, int roleType) {
    std::vector<std::string> lines;
    DateTemplate* tables = DateTemplate::shareDateTemplate();
    // Kinds 0 to 3 are looked up by role type in one table. Kinds 4 to 7 come from the other
    // table, shifted down by 4, so 6 is looked up as 2, and the role plays no part. Other kinds
    // find no line and stay silent.
    if (kind >= 0 && kind <= 3) {
        for (const LanguageqpTemplate* row : tables->findLanguageqpTemplateByType(roleType, kind)) lines.push_back(row->text);
    } else if (kind >= 4 && kind <= 7) {
        for (const LanguagedjqpTemplate* row : tables->findLanguagedjqpTemplateByType(kind - 4)) lines.push_back(row->text);
    }
    if (lines.empty())
        return;
    // Each side has its own flag. While its bubble is up a new line is dropped, neither queued nor
    // put in place of the old one.
    bool& showing = mine ? myTipShowing : fighterTipShowing;
    if (showing)
        return;
    // The game's one generator picks the line; it is never seeded again here.
    const std::string& line = lines[static_cast<std::size_t>(PublicMethod::randomIndex(static_cast<int>(lines.size())))];
    auto* word = findOptional<KPLabelColor>(mine ? "leftWord" : "rightWord");
    auto* bg = findOptional<KPComponent>(mine ? "leftWordBG" : "rightWordBG");
    auto* panel = findOptional<KPComponent>(mine ? "leftPanel" : "rightPanel");
    if (word == nullptr || panel == nullptr)
        return;
    word->setWidth(120);
    word->setText(line, 1);
    word->setVisible(true);
    if (bg != nullptr)
        bg->setVisible(true);
    // The bubble grows from nothing, and an action left on the panel would work against the new
    // scale.
    panel->stopAllActions();
    panel->setScale(0.f);
    auto* done = engine::CallFunc::create([this, mine] { mine ? onMyTipFinished() : onFighterTipFinished(); });
    // Growing, holding and shrinking take 0.5, 3 and 0.5 s, so a side can speak again after 4 s,
    // when done clears its flag.
    panel->runAction(engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.f), engine::DelayTime::create(3.f),
                                               engine::ScaleTo::create(0.5f, 0.f), done}));
    // Set only after the sequence has started. The early returns above leave the flag alone; set
    // before them, it would silence this side for good.
    showing = true;
}

void OnLineFightingScene::onMyTipFinished() {
    myTipShowing = false;
}

void OnLineFightingScene::onFighterTipFinished() {
    fighterTipShowing = false;
}

// ---- touches ----------------------------------------------------------------------------------

void OnLineFightingScene::onEnter() {
    // Calls the Layer version directly and registers the scene itself as a touch target without
    // swallowing, so touches also reach the others. touchRegistered records this for onExit.
    engine::Layer::onEnter();
    if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher()) {
        dispatcher->addTargetedDelegate(this, kTouchPriority, false);
        touchRegistered = true;
    }
}

void OnLineFightingScene::onExit() {
    if (touchRegistered) {
        // The flag makes sure that only a registration made in onEnter is taken back, and only
        // once, however often the scene enters and leaves.
        touchRegistered = false;
        if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher())
            dispatcher->removeDelegate(this);
    }
    engine::Layer::onExit();
}

// The ink is cancelled when it goes, not at the first touch: it stays on screen until then.
bool OnLineFightingScene::onTouchBegan(engine::Touch*, engine::Event*) {
    // Refusing the touch leaves it to the others, and its moves and end are then not sent here.
    return false;
}

void OnLineFightingScene::onTouchMoved(engine::Touch*, engine::Event*) {}

void OnLineFightingScene::onTouchEnded(engine::Touch*, engine::Event*) {}

// ---- DuelLink ---------------------------------------------------------------------------------

void OnLineFightingScene::sendAnswer(int isEnd, const std::string& questionId, int answerNo, int type, int seconds) {
    // A set outbox takes the message in place of the Service, so nothing goes out twice. The three
    // other send methods follow the same rule.
    if (outbox != nullptr)
        return outbox->sendAnswer(isEnd, questionId, answerNo, type, seconds);
    Service::shareService()->sendMultiFinishedQuestion(isEnd, questionId, answerNo, type, seconds);
}

void OnLineFightingScene::sendSettlement() {
    if (outbox != nullptr)
        return outbox->sendSettlement();
    Service::shareService()->sendMultiJieSuan();
}

void OnLineFightingScene::sendCancel(const std::string& itemId) {
    if (outbox != nullptr)
        return outbox->sendCancel(itemId);
    Service::shareService()->sendCancelEffectRequest(itemId);
}

void OnLineFightingScene::sendUseItem(const std::string& itemId, int slot) {
    if (outbox != nullptr)
        return outbox->sendUseItem(itemId, slot);
    Service::shareService()->sendUseItemRequest(itemId, 1, slot);
}
