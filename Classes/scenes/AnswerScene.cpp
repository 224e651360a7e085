/*
 * Plays a quiz game on screen, with an AnswerRound deciding what is asked and what counts. Once
 * initScene has built the screen, timeTike feeds the round time and onButtonClicked feeds it taps;
 * a time-out or a settled answer schedules onNextTimer, which leads to next. That method shows a
 * further question, offers a revive or ends the game through endGame or jiesuanFree. Items are
 * asked for by a button and take effect later, when onUseItemEvent gets the reply. The finished
 * flag, pauseCover and revivePrompt decide whether next may go on. resetQuestion has to run before
 * resetUI, which prints the state of the round that the former has moved on.
 */
#include "scenes/AnswerScene.h"

#include <algorithm>

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefArray.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/sprite/parse/MyArmature/RoleSprite.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPPanel.h"
#include "net/messages/TollgateMessages.h"
#include "scenes/NumberLayer.h"
#include "scenes/Question.h"
#include "scenes/QuestionManager.h"
#include "scenes/QuizOverlays.h"
#include "scenes/QuizRules.h"
#include "scenes/ScreenParts.h"
#include "scenes/TextFit.h"
#include "service/ItemManager.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"
#include "teach/TeachManager.h"

namespace {

constexpr int kMusicOwner = 5000;
const char* const kMusic = "mus_00003.mp3";
const char* const kSheet = "singleAnswerUI/answer.plist";
// Gives both the order in which options are filled and the first letter of their component names.
// Loops over it stop at the string's terminating zero.
const char* const kColumns = "ABCD";
constexpr float kTick = 0.02f;
// The wait between a settled question and the move to the next one, during which the figures'
// reaction and the right or wrong mark stay in view.
constexpr float kSettleSeconds = 1.0f;
// The figures' parts are drawn centred in frames of this height, feet at the bottom; the body's
// own rectangle is trimmed and would sink them into the floor.
constexpr float kFigureFrameHeight = 240.f;
// As wide: the trimmed body is narrower than the arms, and a figure placed by it would reach
// past the screen's edge.
constexpr float kFigureFrameWidth = 160.f;
constexpr float kFloorLift = 16.f;
// How far the texts keep from the rims of the question board and of an option's face.
constexpr float kBoardRim = 22.f;
// Subtracted once from the whole width and height, so it covers both sides together: a face of 200
// by 60 leaves 160 by 44 for the text.
const engine::Size kOptionRim(40.f, 16.f);
// The question board's text room when the layout has no board to measure.
const engine::Size kQuestionRoom(610.f, 178.f);

// While a tutorial runs the clock stands still and its own two questions are asked.
bool teaching() {
    return TeachManager::shareTeachManager()->isTeaching();
}

// Builds a component name such as "APanel" from 'A' and "Panel". The result has to match a name in
// the layout, since find looks components up by it.
std::string named(char column, const char* kind) {
    return std::string(1, column) + kind;
}

}  // namespace

// Built on the first call and then shared by later instances. It can be shared because the
// handlers are given as member functions and not bound to one scene.
const ScreenDeclaration* AnswerScene::declaration() const {
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        // Held by the declaration, not only as a child: item replies and the clock reach the
        // screen also after a switch has taken its children away.
        d.layout = "singleAnswerUI/singleAnswer.json";
        d.background = "answer/teach_bg.png";
        // A column has a button for text options and a panel for picture options. Both lead to the
        // same handler, which asks the current question which kind it is.
        for (const char* c = kColumns; *c; ++c) {
            d.handlers.push_back(released(named(*c, "Button"), &AnswerScene::onButtonClicked));
            d.handlers.push_back(released(named(*c, "Panel"), &AnswerScene::onButtonClicked));
        }
        d.handlers.push_back(released("flowerButton", &AnswerScene::onFlowerClicked));
        d.handlers.push_back(released("hourglassButton", &AnswerScene::onShanLouClicked));
        return d;
    }();
    return &declared;
}

AnswerScene* AnswerScene::create(int sceneId) {
    return created(new AnswerScene(), sceneId);
}

AnswerScene::~AnswerScene() {
    SoundManager::shareSoundManager()->stopBgMusic();
    SoundManager::shareSoundManager()->stopAllEffect();
}

void AnswerScene::playEffect(const char* file) const {
    SoundManager::shareSoundManager()->playEffect(file);
}

// Either figure may be null when its creation failed, so both are tested here and callers need
// not. The parameter is a plain function pointer, so a lambda passed in must not capture anything.
void AnswerScene::figures(void (*act)(RoleSprite*)) {
    if (playerFigure != nullptr)
        act(playerFigure);
    if (teacherFigure != nullptr)
        act(teacherFigure);
}

// Sets up the round first, because the clock, the lives and the question code below all read it. A
// failed base initialisation returns before anything of this screen exists.
bool AnswerScene::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    round = std::make_unique<AnswerRound>();
    GameInfo* info = GameInfo::shareGameInfo();

    clockBackground = find<KPImageView>("clockBG");
    if (clockBackground != nullptr) {
        // The layout's clock picture is hidden but kept: its position, parent and z order place
        // the animated sprite that stands in for it.
        clockBackground->setVisible(false);
        clockSprite = engine::Sprite::createWithSpriteFrameName("zhongbiao_1.png");
    }
    if (clockSprite != nullptr) {
        clockSprite->setPosition(clockBackground->getPosition());
        clockBackground->getParent()->addChild(clockSprite, clockBackground->getZOrder());
        engine::Animate* ticking = PublicMethod::createCCAnimation("zhongbiao_", 1, 7, 0.1f, -1);
        if (ticking != nullptr) {
            if (round->isChallenge())
                clockSprite->runAction(ticking);
            else
                clockSprite->runAction(
                    engine::Sequence::createWithTwoActions(engine::DelayTime::create(1.2f), ticking));
        }
    }
    // Lives count in free mode only, where misses can end the game on a revive prompt; a challenge
    // has no use for the panel.
    if (round->isChallenge()) {
        if (auto* lives = find<KPPanel>("portraitPanel"))
            lives->setVisible(false);
    }

    // A second layout in its own corner, over the figures: the declaration holds the screen's one.
    pauseUILayer = UIParser::shareUIParser()->parseUIWithFile("singleAnswerUI/pause.json", align::kRightTop);
    // The screen's declaration does not cover this second layout, so its touch listener and button
    // handlers are registered by hand here.
    pauseUILayer->addTocuhListener(touchprio::kFrontLayout, false);
    addChild(pauseUILayer, zorder::kQuizPausePanel);
    if (auto* clip = pause<KPPanel>("zgPanel"))
        clip->setClipAble(true);
    if (auto* popup = pause<KPPanel>("popupPanel")) {
        // Parks the popup panelSlide above its layout place. onPause slides it down by the same
        // distance and onGo back up, so the three must use one value or the panel would drift with
        // each pause.
        popup->setPositionNoSetOriginalPosition(popup->getPosition() + engine::Vec2(0.f, static_cast<float>(panelSlide)));
        popup->setVisible(false);
    }
    pauseUILayer->registerReleasedEvent("pauseButton", this, ENGINE_CALLFUNC_O(AnswerScene::onPause));
    pauseUILayer->registerReleasedEvent("goonButton", this, ENGINE_CALLFUNC_O(AnswerScene::onGo));
    pauseUILayer->registerReleasedEvent("voiceButton", this, ENGINE_CALLFUNC_O(AnswerScene::onVoice));
    pauseUILayer->registerReleasedEvent("mainUIButton", this, ENGINE_CALLFUNC_O(AnswerScene::onReturnMain));
    // onVoice swaps the button's two pictures on a tap. One swap here brings them in step with a
    // setting that was already off when the screen opened.
    if (info->musicOn != 1) {
        if (auto* voice = pause<KPButton>("voiceButton"))
            voice->revertNormalAndPressImage();
    }
    // The layout's picture for the seconds is only a place holder: showClock puts the number at
    // its position, under its parent.
    if (auto* second = find<KPImageView>("second"))
        second->setVisible(false);

    schedule(ENGINE_SCHEDULE(AnswerScene::timeTike), kTick);

    const int roleType = std::max(RoleInfoManager::getRoleType(), 1);
    // A role type outside 1 to 4 falls back to 1: 0 is raised by the max above, 5 is caught here,
    // and 3 stays 3.
    playerFigure = PublicMethod::createRoleActionByType(sceneId, roleType > 4 ? 1 : roleType);
    if (playerFigure != nullptr) {
        playerFigure->setFlpx(true);
        playerFigure->setScale(0.6f);
        const engine::Rect rect = playerFigure->getTextureRect();
        const float h = std::max(rect.size.height, kFigureFrameHeight);
        // The position is the figure's centre, so half the scaled size is added to the margin.
        // With the frame height of 240 the centre lies at 240 / 2 * 0.6 + 16 = 88, which puts the
        // feet 16 above the bottom edge.
        playerFigure->setPosition(engine::Vec2(rect.size.width / 2.f * 0.6f + 20.f, h / 2.f * 0.6f + kFloorLift) +
                                  VisibleRect::subLeftBottom());
        addChild(playerFigure, zorder::kQuizFigure);
    }
    // The random number is cut to a whole one, and 50 or more picks the second teacher, about half
    // of the games. The choice is kept in GameInfo and decides the figure's role type and whether
    // it is mirrored.
    const int r = static_cast<int>(PublicMethod::randomRange(0.f, 100.f));
    info->secondTeacher = r > 49 ? 1 : 0;
    teacherFigure = PublicMethod::createRoleActionByType(sceneId, info->secondTeacher == 1 ? 6 : 5);
    if (teacherFigure != nullptr) {
        teacherFigure->setFlpx(info->secondTeacher == 1);
        teacherFigure->setScale(0.8f);
        const engine::Rect rect = teacherFigure->getTextureRect();
        const float h = std::max(rect.size.height, kFigureFrameHeight);
        const float w = std::max(rect.size.width, kFigureFrameWidth);
        // Measured back from the right edge of a 960 wide layout: with the frame width of 160, x
        // is 960 - 64 - 10 = 886. The shift from VisibleRect then carries it to the real corner.
        teacherFigure->setPosition(engine::Vec2(960.f - w / 2.f * 0.8f - 10.f,
                                                h / 2.f * 0.8f + kFloorLift) +
                                   VisibleRect::subRightBottom());
        addChild(teacherFigure, zorder::kQuizFigure);
    }

    GameEvents::listen<&AnswerScene::onUseItemEvent>(this);

    // The first question is drawn before the counters, since resetUI prints the question number
    // and the points of the round as they stand after nextQuestion.
    resetQuestion();
    resetUI();
    setStop(false);
    SoundManager::shareSoundManager()->playSceneBgMusic(kMusicOwner, kMusic, true);
    GameEvents::listen<&AnswerScene::onSelectAnswerEvent>(this);

    if (!round->isChallenge()) {
        // Takes back the start given above, so the clock stands still behind the ready-go signal.
        // onStop lets it run after two seconds, and does so even if the signal's layer could not
        // be created.
        setStop(true);
        if (ReadyGoLayer* ready = ReadyGoLayer::create(sceneId))
            addChild(ready, zorder::kQuizCover);
        runAction(engine::Sequence::createWithTwoActions(
            engine::DelayTime::create(2.0f), engine::CallFunc::create(this, ENGINE_CALLFUNC(AnswerScene::onStop))));
    }
    return true;
}

// --- the clock --------------------------------------------------------------------------

void AnswerScene::timeTike(float dt) {
    if (round->current() == nullptr && !finished && !round->isSettled()) {
        // Nothing to ask (an empty bank, no tollgate row): the game ends once the screen is up.
        if (round->stopped())
            return;
        // Marks the end as already scheduled: the next ticks find the round stopped and return
        // above instead of scheduling it again.
        round->setStopped(true);
        scheduleOnce(ENGINE_SCHEDULE(AnswerScene::onNextTimer), kTick);
        return;
    }
    // The round does the counting and reports only what needs a reaction. A time-out is handled
    // like a wrong tap: the figures cry, the clock stops and the move on follows after
    // kSettleSeconds.
    switch (round->tick(dt, teaching())) {
        case AnswerRound::Tick::kTimeOut:
            engine::log("AnswerScene: %s timed out", round->current()->id.c_str());
            figures([](RoleSprite* f) { f->cry(); });
            playEffect("sou_00008.wav");
            scheduleOnce(ENGINE_SCHEDULE(AnswerScene::onNextTimer), kSettleSeconds);
            setStop(true);
            break;
        case AnswerRound::Tick::kWarning:
            playEffect("sou_00007.wav");
            break;
        case AnswerRound::Tick::kNone:
            break;
    }
    showClock(false);
}

// Draws the seconds left as a new NumberLayer in place of the old one. It is called on nearly
// every tick, so it leaves early while nothing visible has changed; a new question passes force to
// get past that test.
void AnswerScene::showClock(bool force) {
    auto* second = find<KPImageView>("second");
    if (second == nullptr)
        return;
    const float left = round->remaining(teaching());
    const int value = QuizRules::shownSeconds(left);
    // The colour depends on the exact time left and not on the displayed number, so the two can
    // change on different ticks and both are compared below.
    const bool warning = left <= static_cast<float>(QuizRules::kWarningSeconds);
    // Only a change of the number (or of its colour) is drawn again.
    if (!force && clockDisplay != nullptr && value == shownSeconds && warning == shownWarning)
        return;
    shownSeconds = value;
    shownWarning = warning;
    if (clockDisplay != nullptr)
        clockDisplay->removeFromParentAndCleanup(true);
    // When creation fails, clockDisplay is left null, and the early return above no longer
    // applies, so the next tick tries again.
    clockDisplay = NumberLayer::create(value, warning ? "cutdown_r-" : "cutdown_s-", kSheet, "");
    if (clockDisplay == nullptr)
        return;
    clockDisplay->setPoint(second->getPosition());
    // One above the clock background, whose z order the animated clock shares, so that the number
    // lies over the clock face.
    const int z = clockBackground != nullptr ? clockBackground->getZOrder() + 1 : second->getZOrder();
    second->getParent()->addChild(clockDisplay, z);
}

// Stops or resumes the round's clock and the clock sprite's animation together. The scheduled
// timeTike goes on being called either way; it is the round's stopped state that holds the time.
// Resuming also asks for the scene's music again.
void AnswerScene::setStop(bool stop) {
    round->setStopped(stop);
    if (stop) {
        if (clockSprite != nullptr)
            clockSprite->pauseSchedulerAndActions();
        return;
    }
    SoundManager::shareSoundManager()->playSceneBgMusic(kMusicOwner, kMusic, true);
    if (clockSprite != nullptr)
        clockSprite->resumeSchedulerAndActions();
}

void AnswerScene::onStop() {
    setStop(false);
}

// The scheduled move on may come due while the pause panel is open. It is then noted in
// nextWaiting, and onGo carries it out.
void AnswerScene::onNextTimer(float) {
    if (pauseCover != nullptr) {
        nextWaiting = true;
        return;
    }
    next();
}

// Decides what follows a settled question. An open revive prompt holds the game here, so it must
// be closed before this is called to go on.
void AnswerScene::next() {
    if (finished || revivePrompt != nullptr)
        return;
    if (round->current() == nullptr || round->isOver()) {
        // Without a current question there is nothing to revive for, so a free game ends here as
        // well; endGame passes it on to jiesuanFree.
        if (round->isChallenge() || round->current() == nullptr) {
            endGame();
            return;
        }
        // A free game that is over gets a revive prompt if the player owns at least one scroll.
        // With no scroll, or if the prompt cannot be created, the game is settled straight away.
        if (ItemManager::getItemCountByTemplateId(QuizRules::kScrollId) > 0) {
            setStop(true);
            revivePrompt = LifeLayer::create(sceneId);
            if (revivePrompt != nullptr) {
                addChild(revivePrompt, zorder::kQuizFigure);
                return;
            }
        }
        jiesuanFree();
        return;
    }
    resetQuestion();
    // The round can run out just now: resetQuestion has asked for another question and got none,
    // so the game ends before the counters are drawn or the clock is started.
    if (round->current() == nullptr) {
        endGame();
        return;
    }
    resetUI();
    setStop(false);
}

void AnswerScene::logEnd() const {
    const GameInfo* info = GameInfo::shareGameInfo();
    engine::log("AnswerScene: game over after %d questions: %d right, %d wrong, score %d, %d misses standing",
                round->questionNumber(), info->rightCount, info->wrongCount, info->roundScore, round->misses());
}

// Ends a challenge and sends its answers; a free game is handed to jiesuanFree, which has a
// different request. In both, the finished flag keeps the result from being sent and the scene
// from being changed a second time.
void AnswerScene::endGame() {
    if (finished)
        return;
    if (!round->isChallenge()) {
        jiesuanFree();
        return;
    }
    GameInfo* info = GameInfo::shareGameInfo();
    if (info->playMode != PLAY_MODE_GUEST)
        Service::shareService()->sendGameUpgradeFinishRequest(info->bigTollgate, info->smallTollgate,
                                                              round->finishAnswers());
    finished = true;
    setStop(true);
    logEnd();
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_BALANCE);
}

// Settles a free game. Guests see the same balance scene, but nothing is sent to the service for
// them.
void AnswerScene::jiesuanFree() {
    if (finished)
        return;
    closeRevive();
    if (GameInfo::shareGameInfo()->playMode != PLAY_MODE_GUEST)
        Service::shareService()->sendFreeAnswerFinishRequest(round->finishAnswers(), round->boxesWon());
    finished = true;
    setStop(true);
    logEnd();
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_BALANCE);
}

// --- one question -----------------------------------------------------------------------

void AnswerScene::resetQuestion() {
    // Clears away the last question before asking the round for the next: sounds stop, the figures
    // return to their stance, and the added nodes go. A null question leaves an empty board, and
    // callers test round->current() to see it.
    SoundManager::shareSoundManager()->stopAllEffect();
    SoundManager::shareSoundManager()->playSceneBgMusic(kMusicOwner, kMusic, true);
    figures([](RoleSprite* f) { f->standin(); });
    // The list holds what was added for the last question: option pictures and the right or wrong
    // mark. It is their only record, so they are taken off the screen before it is emptied.
    for (engine::Ref* mark : *marks) static_cast<engine::Node*>(mark)->removeFromParentAndCleanup(true);
    marks->removeAllObjects();

    Question* question = round->nextQuestion(teaching());
    if (auto* text = find<KPLabelColor>("questionLabel")) {
        // Makes the label's position its top-left corner, which is the point questionRoom measures
        // from.
        text->setAnchorPoint(engine::Vec2(0.f, 1.f));
        textfit::Style style;
        style.fontSize = 30;
        style.minFontSize = 16;
        style.wrapWidth = 580;
        style.color = engine::Color3B(117, 77, 44);
        // A long question shrinks rather than run out of the board.
        textfit::fit(text, question != nullptr ? question->text : std::string(), style, questionRoom(text));
    }
    // Hides the twelve option parts first and lets showOptions bring back those it needs.
    // Otherwise a text question after a picture one, or one with fewer options, would leave old
    // parts standing.
    for (const char* c = kColumns; *c; ++c) {
        for (const char* kind : {"Panel", "Button", "Label"}) {
            if (auto* part = find<KPComponent>(named(*c, kind)))
                part->setVisible(false);
        }
    }
    if (question != nullptr) {
        engine::log("AnswerScene: question %d is %s, %s options", round->questionNumber(), question->id.c_str(),
                    question->isPicture() ? "picture" : "text");
        showOptions();
    }
    // No real number of seconds matches -1, so the clock is drawn anew even when the new question
    // starts at the number last shown.
    shownSeconds = -1;
    showClock(true);
}

engine::Size AnswerScene::questionRoom(KPLabelColor* text) {
    // From the label's top-left corner to the board's inner right and bottom edges.
    auto* board = uifind::optional<KPImageView>(getUILayer(), "questionBoard");
    // Board and label can be measured against each other only in the same parent's coordinates;
    // otherwise the fixed room is used.
    if (board == nullptr || board->getParent() != text->getParent())
        return kQuestionRoom;
    const engine::Rect area = board->getComponentGameRect();
    const engine::Vec2 corner = text->getPosition();
    // With a board from x 100, 700 wide, and a label at x 130, the text gets 100 + 700 - 22 - 130
    // = 648. The height runs down from the label's corner, as y grows upwards: 400 - 200 - 22 =
    // 178.
    const float width = area.origin.x + area.size.width - kBoardRim - corner.x;
    const float height = corner.y - area.origin.y - kBoardRim;
    // A label placed outside the board would give a zero or negative room, which no text can be
    // fitted to.
    if (width < 1.f || height < 1.f)
        return kQuestionRoom;
    return engine::Size(width, height);
}

void AnswerScene::showOptions() {
    const Question* question = round->current();
    const std::vector<std::pair<int, std::string>> options = round->options(teaching());
    // There are four columns, so options past the fourth are left out; fewer leave the last
    // columns hidden.
    const int n = static_cast<int>(std::min<std::size_t>(options.size(), 4));
    auto* b = find<KPButtonPanel>("BPanel");
    auto* c = find<KPButtonPanel>("CPanel");
    auto* a = find<KPButtonPanel>("APanel");
    const engine::Vec2 start = screenparts::answerRowStart(a, b, c, n);
    for (int i = 0; i < n; ++i) {
        const char column = kColumns[i];
        // The option's number, not its column, identifies it: a tap hands this number to the
        // round, and it is compared with rightAnswer. The options may therefore stand in any
        // order.
        const int number = options[i].first;
        const std::string& text = options[i].second;
        if (question->isPicture()) {
            auto* panel = find<KPButtonPanel>(named(column, "Panel"));
            if (panel == nullptr)
                continue;
            panel->setVisible(true);
            auto* frame = uifind::required<KPButton>(panel, "b", panel->getComponentName());
            if (frame != nullptr) {
                // Undoes what onButtonClicked did to this frame for an earlier question: a right
                // pick left it with the pressed image, a wrong one disabled.
                frame->revertNormalImage();
                frame->setEnable(true);
            }
            // Panels stand side by side with a gap of 10: at a width of 150 they are 0, 160 and
            // 320 from the start. The original position is left as it was, so the layout's own
            // place is not lost.
            panel->setPositionNoSetOriginalPosition(
                start + engine::Vec2(static_cast<float>(i) * (panel->getContentSize().width + 10.f), 0.f));
            if (frame != nullptr) {
                if (KPImageView* picture =
                        KPImageView::createImageName("answerPicture/" + text + ".png", sceneId, true)) {
                    picture->setPosition(frame->getPosition());
                    panel->addChild(picture, frame->getZOrder() + 1);
                    // Registered so that the next resetQuestion removes it; the panel itself stays
                    // and would otherwise collect one picture after another.
                    marks->addObject(picture);
                }
            }
            panel->userInts.assign(1, number);
        } else {
            auto* button = find<KPButton>(named(column, "Button"));
            auto* label = find<KPLabelColor>(named(column, "Label"));
            if (button == nullptr)
                continue;
            // Readers take the first entry, so a number left from an earlier question would be
            // chosen in place of the one pushed below.
            button->userInts.clear();
            if (label != nullptr) {
                textfit::Style style;
                style.fontSize = 25;
                style.minFontSize = 12;
                style.wrapWidth = 180;
                const engine::Size face = button->getSize();
                textfit::fit(label, text, style,
                             engine::Size(face.width - kOptionRim.width, face.height - kOptionRim.height));
                label->setVisible(true);
                // Two above the button leaves the level between them for the right or wrong mark,
                // which onButtonClicked adds at button z order + 1, so the text stays readable
                // over it.
                if (label->getParent() == button->getParent())
                    label->getParent()->reorderChild(label, button->getZOrder() + 2);
            }
            button->setVisible(true);
            button->userInts.push_back(number);
        }
    }
}

// Refreshes the counters from the round and the item store. It changes nothing in the game, so it
// can be called after an item reply as well as after a new question.
void AnswerScene::resetUI() {
    if (auto* count = find<KPLabel>("questionNumberLabel")) {
        const int of = round->isChallenge() ? round->questionsPerGame()
                                            : QuestionManager::shareQuestionManager()->getQuestionCount();
        count->setText(std::to_string(round->questionNumber()) + "/" + std::to_string(of));
    }
    if (!round->isChallenge()) {
        if (auto* lives = find<KPLabel>("portraitLabel"))
            lives->setText("X" + std::to_string(std::max(QuizRules::kMissesToLose - round->misses(), 0)));
        const int roleType = RoleInfoManager::getRoleType();
        if (roleType == 1 || roleType == 3) {
            if (auto* head = find<KPImageView>("portraitButton"))
                head->changeFrameName("danrendati-nvhaitouxiang.png");
        }
    }
    if (auto* number = find<KPLabel>("number")) {
        number->setText(std::to_string(round->questionNumber()) + ".");
        number->setFontSize(30);
        // Moves the label down by what its height exceeds 30, so a height of 36 lowers it by 6.
        // The size is read after the font is set, and the offset starts from the original position
        // so that repeated calls do not add up.
        const float height = number->getSize().height;
        number->setPositionNoSetOriginalPosition(number->getOriginalPosition() - engine::Vec2(0.f, height - 30.f));
    }
    if (auto* place = find<KPImageView>("middleScoreImage")) {
        place->setVisible(false);
        // The score display is created on the first call, in the place of a hidden picture, and
        // afterwards only has its number changed.
        if (scoreDisplay == nullptr) {
            scoreDisplay = NumberLayer::createZero(round->points(), "score_", kSheet, "", true);
            if (scoreDisplay != nullptr) {
                scoreDisplay->setPoint(place->getPosition());
                place->getParent()->addChild(scoreDisplay, place->getZOrder());
            }
        } else {
            scoreDisplay->changeNumber(round->points(), 0);
        }
    }
    const struct {
        const char* id;
        const char* amount;
        const char* button;
    } items[] = {{QuizRules::kFlowerId, "flowerAmount", "flowerButton"},
                 {QuizRules::kHourglassId, "hourglassAmount", "hourglassButton"}};
    for (const auto& item : items) {
        const int count = ItemManager::getItemCountByTemplateId(item.id);
        if (auto* amount = find<KPLabel>(item.amount))
            amount->setText(std::to_string(count));
        // Counts are read anew on each call, so using up the last item turns its button off as
        // soon as the reply refreshes the screen.
        if (count < 1) {
            if (auto* button = find<KPButton>(item.button))
                button->setEnable(false);
        }
    }
}

void AnswerScene::onButtonClicked(engine::Ref* sender) {
    auto* tapped = dynamic_cast<KPComponent*>(sender);
    const Question* question = round->current();
    // Further taps during the second before the next question are dropped here because the round
    // is already settled. A component without a number has not been filled as an option.
    if (tapped == nullptr || question == nullptr || round->isSettled() || tapped->userInts.empty())
        return;
    const int chosen = tapped->userInts.front();
    const AnswerRound::Settled settled = round->answer(chosen);
    // The round did not take the answer, so the clock runs on and no move to the next question is
    // scheduled.
    if (settled == AnswerRound::Settled::kNone)
        return;
    setStop(true);
    const bool right = settled == AnswerRound::Settled::kRight;
    engine::log("AnswerScene: %s answered %d, %s", question->id.c_str(), chosen, right ? "right" : "wrong");
    if (question->isPicture()) {
        // A picture option shows the result on its own frame, which showOptions resets when it is
        // used again. A text option gets a mark on top instead.
        if (auto* frame = uifind::optional<KPButton>(tapped, "b")) {
            if (right)
                frame->revertPressImage();
            else
                frame->setEnable(false);
        }
    } else if (KPImageView* mark = KPImageView::createWithFrameName(right ? "daduianniu.png" : "ancuoanniu.png")) {
        mark->setPosition(tapped->getPosition());
        tapped->getParent()->addChild(mark, tapped->getZOrder() + 1);
        marks->addObject(mark);
        // The mark takes the button's place; the label is a separate component and stays visible
        // over it.
        tapped->setVisible(false);
    }
    if (right) {
        figures([](RoleSprite* f) { f->laugh(); });
        playEffect("sou_00009.mp3");
    } else {
        figures([](RoleSprite* f) { f->cry(); });
        playEffect("sou_00008.wav");
    }
    scheduleOnce(ENGINE_SCHEDULE(AnswerScene::onNextTimer), kSettleSeconds);
}

// --- items ------------------------------------------------------------------------------

bool AnswerScene::isCanUseHongHua() const {
    // Counts the options still shown, of the kind the question uses. More than one must be left,
    // since the flower hides one and the right answer has to remain.
    const Question* question = round->current();
    if (question == nullptr)
        return false;
    int visible = 0;
    for (const char* c = kColumns; *c; ++c) {
        auto* option = find<KPComponent>(named(*c, question->isPicture() ? "Panel" : "Button"));
        if (option != nullptr && option->isVisible())
            ++visible;
    }
    return visible > 1;
}

void AnswerScene::onFlowerClicked(engine::Ref*) {
    // Only puts the request to the round, along with whether it makes sense now. The option
    // disappears later, when the reply reaches onUseItemEvent.
    round->pressItem(QuizRules::kFlowerId, isCanUseHongHua());
}

void AnswerScene::onShanLouClicked(engine::Ref*) {
    round->pressItem(QuizRules::kHourglassId, true);
}

// Hides the first visible wrong option, going from A to D. With numbers 2, 4, 1, 3 and right
// answer 2, the first flower hides B and a second one hides C.
void AnswerScene::hideOneWrongOption() {
    const Question* question = round->current();
    if (question == nullptr)
        return;
    for (const char* c = kColumns; *c; ++c) {
        auto* option = find<KPComponent>(named(*c, question->isPicture() ? "Panel" : "Button"));
        if (option == nullptr || !option->isVisible() || option->userInts.empty() ||
            option->userInts.front() == question->rightAnswer)
            continue;
        option->setVisible(false);
        if (!question->isPicture()) {
            // The text is a component of its own and would stay on screen without its button; a
            // picture is a child of its panel and goes with it.
            if (auto* label = find<KPLabelColor>(named(*c, "Label")))
                label->setVisible(false);
        }
        return;
    }
}

// Receives the replies to item requests. An empty id means the item was refused. While the revive
// prompt is open a reply may belong to the prompt or to an item asked for earlier, so that is
// sorted out first.
void AnswerScene::onUseItemEvent(const GameEvents::UseItem& answer) {
    const std::string& id = answer.templateId;
    if (revivePrompt != nullptr) {
        if (round->itemOnItsWay()) {
            // The late answer to an item of the settled question, not to the scroll.
            round->itemArrived(id);
            if (!id.empty())
                resetUI();
            return;
        }
        if (id == QuizRules::kScrollId && reviveSent) {
            round->revived();
            // The prompt has to be gone before next is called, because next returns at once while
            // revivePrompt is set.
            closeRevive();
            next();
        } else if (id.empty() && reviveSent) {
            // A refused revive ends the game as a refusal on the prompt would: the settled
            // question is not run out a second time.
            refuseRevive();
        }
        return;
    }
    // The round tells whether this reply is to have an effect on the question. The counters are
    // refreshed even when it is not, as long as an item was named.
    if (round->itemArrived(id)) {
        if (id == QuizRules::kFlowerId)
            hideOneWrongOption();
        else if (id == QuizRules::kHourglassId)
            round->restartClock();
    }
    if (!id.empty())
        resetUI();
}

bool AnswerScene::sendRevive() {
    // Remembers whether a request really went out. Without that, onUseItemEvent would take an
    // unrelated scroll reply or refusal for the answer to the prompt.
    reviveSent = round->sendRevive();
    return reviveSent;
}

void AnswerScene::refuseRevive() {
    closeRevive();
    jiesuanFree();
}

void AnswerScene::closeRevive() {
    if (revivePrompt == nullptr)
        return;
    LifeLayer* prompt = revivePrompt;
    // The member is cleared before the node is removed, as the removal may destroy the prompt; the
    // local pointer serves for that last call.
    revivePrompt = nullptr;
    reviveSent = false;
    prompt->removeFromParentAndCleanup(true);
}

// --- pause ------------------------------------------------------------------------------

void AnswerScene::onPause(engine::Ref*) {
    // A panel still sliding, an open pause or a finished game ignores the button. A second slide
    // started midway would leave the popup at the wrong height.
    if (panelMoving || pauseCover != nullptr || finished)
        return;
    pauseCover = PauseLayer::create(sceneId);
    if (pauseCover != nullptr)
        addChild(pauseCover, zorder::kQuizCover);
    auto* popup = pause<KPPanel>("popupPanel");
    if (popup != nullptr) {
        popup->runAction(engine::Sequence::createWithTwoActions(
            engine::MoveBy::create(0.2f, engine::Vec2(0.f, -static_cast<float>(panelSlide))),
            engine::CallFunc::create(this, ENGINE_CALLFUNC(AnswerScene::onActionShowFinished))));
        popup->setVisible(true);
        // Set only when a slide has started, because its closing callback is what clears it.
        // Without a popup the flag stays false and onGo is not blocked.
        panelMoving = true;
    }
    if (auto* button = pause<KPButton>("pauseButton"))
        button->setVisible(false);
    setStop(true);
}

void AnswerScene::onActionShowFinished() {
    panelMoving = false;
}

void AnswerScene::onGo(engine::Ref*) {
    // Continuing waits until the panel has come to rest. The pause button returns only after the
    // slide back, in onActionHideFinished, so a new pause cannot overlap it.
    if (panelMoving || pauseCover == nullptr)
        return;
    pauseCover->removeFromParentAndCleanup(true);
    pauseCover = nullptr;
    if (auto* popup = pause<KPPanel>("popupPanel")) {
        popup->runAction(engine::Sequence::createWithTwoActions(
            engine::MoveBy::create(0.2f, engine::Vec2(0.f, static_cast<float>(panelSlide))),
            engine::CallFunc::create(this, ENGINE_CALLFUNC(AnswerScene::onActionHideFinished))));
        panelMoving = true;
    }
    // A settled question keeps its clock stopped; its move on, held by the pause, runs now.
    if (!round->isSettled() && revivePrompt == nullptr)
        setStop(false);
    // The cover is already cleared, so next can run directly. If the settled question's wait is
    // not over yet, nothing is flagged here and onNextTimer moves on in its usual way.
    if (nextWaiting) {
        nextWaiting = false;
        next();
    }
}

void AnswerScene::onActionHideFinished() {
    if (auto* popup = pause<KPPanel>("popupPanel"))
        popup->setVisible(false);
    if (auto* button = pause<KPButton>("pauseButton"))
        button->setVisible(true);
    panelMoving = false;
}

void AnswerScene::onVoice(engine::Ref* sender) {
    GameInfo* info = GameInfo::shareGameInfo();
    if (auto* button = dynamic_cast<KPButton*>(sender))
        button->revertNormalAndPressImage();
    if (info->musicOn != 0) {
        // The music is turned down to zero and not stopped, so it plays on silently while setStop
        // and resetQuestion keep asking for it.
        SoundManager::shareSoundManager()->setBackgroundMusicVolume(0.f);
        info->musicOn = 0;
    } else {
        SoundManager::shareSoundManager()->setBackgroundMusicVolume(100.f);
        info->musicOn = 1;
    }
}

void AnswerScene::onReturnMain(engine::Ref*) {
    // Leaves without sending a result. The flag makes next, endGame and jiesuanFree return at once
    // if a scheduled call still arrives during the transition.
    finished = true;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_MAIN_TOWER);
}

void AnswerScene::onSelectAnswerEvent(const GameEvents::SelectAnswer&) {}
