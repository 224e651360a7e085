// The quiz's screens built in the test process over the pack, driven through their handlers:
// what the screens add to the game's rules (timers, overlays, replies, lists).
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <tuple>
#include <vector>

#include "BagPush.h"
#include "FreshGame.h"
#include "GameView.h"
#include "app/DeviceInfo.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/KPEventObj.h"
#include "app/MainScene.h"
#include "app/NativeEntry.h"
#include "app/SceneManager.h"
#include "app/PublicMethod.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "app/SystemInfo.h"
#include "app/UserDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "gameComponet/ui/parse/componet/ColorLabelObj.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "gameComponet/ui/parse/componet/StrokeLabel.h"
#include "net/Head.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/TollgateMessages.h"
#include "scenes/AnswerScene.h"
#include "scenes/BalanceScene.h"
#include "scenes/CommentScene.h"
#include "scenes/ModelSelectScene.h"
#include "scenes/NumberLayer.h"
#include "scenes/Question.h"
#include "scenes/QuestionManager.h"
#include "scenes/QuizOverlays.h"
#include "scenes/QuizRules.h"
#include "scenes/SingleLayer.h"
#include "scenes/ZhiShiHuiGuScene.h"
#include "data/DateTemplate.h"
#include "data/QuestionTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "data/TlTemplate.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"
#include "service/TollgateManager.h"

namespace {

// Fixture that gives each test a guest game at tollgate 1-1 in mode 1, with a save folder of its
// own and a fixed random seed. Tests build screens with create, hand them to keep, and drive their
// handlers directly instead of running a frame loop. TearDown drops the screens and also fails the
// test if a component lookup failed on the way.
class QuizScreens : public FreshGameTest {
protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        savedWritable = files->getWritablePath();
        // The process id in the folder name keeps test processes that run at the same time out of
        // each other's save files.
        writable = ::testing::TempDir() + "quiz_screens_" + std::to_string(getpid()) + "/";
        // The folder is emptied before it is made, so a save left by an earlier process with the
        // same id can't leak in. The single quotes keep a temp path with spaces in one piece.
        std::system(("rm -rf '" + writable + "' && mkdir -p '" + writable + "'").c_str());
        files->setWritablePath(writable);
        files->setSearchPaths(SystemInfo::searchPathsForRoot(std::string(QG_BINARY_DIR) + "/hd"));
        // The view is set up before a screen is built, because the layout tests below compare
        // world rectangles that depend on it.
        prepareView(960, 640);
        ModelSelectScene::loadData();
        // A fixed seed makes the random choices repeatable. A test that needs a certain kind of
        // question seeds again before it creates its screen.
        PublicMethod::seedRandom(21);
        GameInfo* info = GameInfo::shareGameInfo();
        info->playMode = PLAY_MODE_GUEST;
        // The old instance goes after the writable path has moved, so the one created on the next
        // line starts out with this test's empty folder.
        UserDataManager::destroyInstance();
        UserDataManager::shareUserDataManager()->seedGuestPlay();
        info->singleMode = 1;
        info->bigTollgate = 1;
        info->smallTollgate = 1;
        // The failure counter outlives a single test, so its value is noted here and TearDown
        // compares against it. Taken last, it leaves out lookups made during the setup itself.
        lookupFailuresAtStart = uifind::failures();
    }
    // The order matters: the lookup count is checked first, then the screens are released and the
    // autorelease pool emptied while the user data and the test's save folder are still in place.
    // Only then are those two put back.
    void TearDown() override {
        EXPECT_EQ(uifind::failures(), lookupFailuresAtStart) << "a screen missed a component it needs";
        // A test may have installed a handler of its own; without this line it would go on
        // answering in the tests that follow.
        engine::JavaBridge::shared()->setHostHandler(nullptr);
        for (engine::Ref* screen : screens) screen->release();
        screens.clear();
        engine::AutoreleasePool::getInstance()->clear();
        UserDataManager::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(savedWritable);
        resetGame();
    }
    // Holds one reference to the screen until TearDown, so it outlives the autorelease pool during
    // the test. Null passes through without being stored, which lets the caller wrap create
    // directly and assert on the result.
    template <class T>
    T* keep(T* screen) {
        if (screen != nullptr) {
            screen->retain();
            screens.push_back(screen);
        }
        return screen;
    }
    static void bag(const std::vector<std::pair<std::string, int>>& counts) { pushBag(counts); }
    // Plays the reply to an item use: the event carries the id of the item that was used, or an
    // empty string for a refusal. The screen's listeners run inside this call, so the effect can
    // be checked on the next line.
    static void itemAnswer(const std::string& id) {
        auto* payload = KPEventObj::create();
        payload->value = id;
        EventManager::shareEventManager()->fireEventWithObj("USE_ITEM_EVENT", payload);
    }
    // Taps the first shown text option whose answer is (or is not) the right one.
    static void tapOption(AnswerScene* scene, bool right) {
        // The ASSERT here leaves only this helper, not the test that called it. The test goes on
        // with the failure recorded.
        const Question* q = scene->getRound().current();
        ASSERT_NE(q, nullptr);
        // Text options sit in the Button components and picture options in the Panel ones, so both
        // sets are tried. Those of the other kind, or already taken away, drop out by being hidden
        // or having no number.
        for (const char* name : {"AButton", "BButton", "CButton", "DButton", "APanel", "BPanel", "CPanel", "DPanel"}) {
            KPComponent* option = scene->getAnswerLayer()->getComponentByName(name);
            if (option == nullptr || !option->isVisible() || option->userInts.empty())
                continue;
            // The first entry of userInts is the answer number the option stands for. Comparing
            // the match with the flag serves both uses: with right answer 2, an option holding 3
            // gives false, which is the one wanted when right is false.
            if ((option->userInts.front() == q->rightAnswer) == right) {
                scene->onButtonClicked(option);
                return;
            }
        }
        FAIL() << "no such option shown";
    }

    // Spends two flowers on the first question and sets kinds[0] if it had text options or
    // kinds[1] if it had pictures, so the caller can tell that both kinds were met.
    void flowerTwice(bool kinds[2]);

    std::vector<engine::Ref*> screens;
    std::string writable, savedWritable;
    int lookupFailuresAtStart = 0;
};

// The drawn pieces of a rich label, in world points.
std::vector<engine::Rect> piecesOf(KPLabelColor* label) {
    std::vector<engine::Rect> pieces;
    for (const ColorLabelObj* run : label->getRuns()) {
        if (run->isLineBreak || run->label == nullptr || run->label->getString().empty())
            continue;
        const engine::Size size = run->label->getContentSize();
        // A run's position is taken as its top left corner, while a Rect starts at the bottom
        // left, hence the height is subtracted. A run at world (100, 200) of size 50 by 30 becomes
        // the rectangle from (100, 170) to (150, 200).
        const engine::Vec2 topLeft = label->convertToWorldSpace(run->label->getPosition());
        pieces.emplace_back(topLeft.x, topLeft.y - size.height, size.width, size.height);
    }
    return pieces;
}

// Touching edges count as inside, so a piece exactly as wide as its box passes.
bool inside(const engine::Rect& piece, const engine::Rect& box) {
    return piece.origin.x >= box.origin.x && piece.origin.y >= box.origin.y &&
           piece.origin.x + piece.size.width <= box.origin.x + box.size.width &&
           piece.origin.y + piece.size.height <= box.origin.y + box.size.height;
}

// Takes the margin off both sides, so the size shrinks by twice the margin: a box 200 by 60 with
// margins 14 and 6 leaves 172 by 48 around the same centre.
engine::Rect inset(const engine::Rect& r, float dx, float dy) {
    return engine::Rect(r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy);
}

TEST_F(QuizScreens, APauseInTheSettleSecondHoldsTheNextQuestionAndTheClockLeavesASettledOneAlone) {
    AnswerScene* scene = keep(AnswerScene::create(28));
    ASSERT_NE(scene, nullptr);
    const AnswerRound& round = scene->getRound();
    ASSERT_EQ(round.questionNumber(), 1);
    // A wrong answer settles the question and starts the wait before the next one, which is the
    // moment the pause has to catch.
    tapOption(scene, false);
    ASSERT_TRUE(round.isSettled());
    scene->onPause(nullptr);
    scene->onActionShowFinished();
    // The settle second ends while paused: nothing moves on, and the clock under the pause
    // neither runs the settled question out nor counts it again.
    scene->onNextTimer(1.f);
    // A question starts with 20 seconds, so a tick of 25 would run it out if the clock still
    // counted a settled question. That would add a second answered entry and a second wrong count.
    scene->timeTike(25.f);
    EXPECT_EQ(round.questionNumber(), 1);
    EXPECT_EQ(GameInfo::shareGameInfo()->answeredQuestions.size(), 1u);
    EXPECT_EQ(GameInfo::shareGameInfo()->wrongCount, 1);
    // Continuing releases the move that came due during the pause. The new question must be open
    // and its clock running, which the last two checks show.
    scene->onGo(nullptr);
    EXPECT_EQ(round.questionNumber(), 2) << "the held move runs on continue";
    EXPECT_FALSE(round.isSettled());
    EXPECT_FALSE(round.stopped());
}

TEST_F(QuizScreens, TheClockIsDrawnAgainOnlyWhenItsNumberOrColourChanges) {
    AnswerScene* scene = keep(AnswerScene::create(28));
    ASSERT_NE(scene, nullptr);
    // The clock starts at 20 and shows whole seconds rounded down: 20 - 0.02 = 19.98 is drawn as
    // 19.
    scene->timeTike(0.02f);
    NumberLayer* shown = scene->getClockDisplay();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getNumber(), 19);
    for (int tick = 0; tick < 40; ++tick) scene->timeTike(0.02f);  // 19.18 s left: still 19
    // The same pointer means the display was left alone for forty ticks and not rebuilt with an
    // equal number.
    EXPECT_EQ(scene->getClockDisplay(), shown);
    // 19.18 - 0.2 = 18.98, so the drawn number drops to 18. The display may be a new object from
    // here on, so it is fetched again and the old pointer is not read.
    scene->timeTike(0.2f);
    ASSERT_NE(scene->getClockDisplay(), nullptr);
    EXPECT_EQ(scene->getClockDisplay()->getNumber(), 18);
    EXPECT_EQ(scene->getClockDisplay()->getDrawnText(), "18");
}

TEST_F(QuizScreens, TheRevivePromptEndsOnEveryAnswerToTheScroll) {
    GameInfo* info = GameInfo::shareGameInfo();
    // The prompt belongs to mode 2, where the third miss offers the scroll instead of ending the
    // game at once.
    info->singleMode = 2;
    struct Case {
        const char* reply;  // USE_ITEM_EVENT's value: the scroll, or a refusal
        bool goesOn;
    };
    for (const Case c : {Case{"36", true}, Case{"", false}}) {
        SCOPED_TRACE(c.reply);
        // One scroll in the bag is what makes a revive possible. The bag is filled before the
        // screen exists, and again for the second case.
        bag({{QuizRules::kScrollId, 1}});
        AnswerScene* scene = keep(AnswerScene::create(28));
        ASSERT_NE(scene, nullptr);
        scene->onStop();
        for (int miss = 0; miss < 3; ++miss) {
            tapOption(scene, false);
            // Moves on by hand instead of waiting out the settle second. After the third miss this
            // call brings up the prompt.
            scene->next();
        }
        EXPECT_EQ(scene->getRound().misses(), 3);
        ASSERT_FALSE(scene->isFinished()) << "the prompt waits";
        // Noted while the prompt is open, so that the revive can be shown to move on by exactly
        // one question.
        const int asked = scene->getRound().questionNumber();
        // Nothing but the answer to the scroll's own use closes the prompt.
        itemAnswer(QuizRules::kHourglassId);
        itemAnswer("");
        EXPECT_FALSE(scene->isFinished());
        // Once this has succeeded, the same empty reply that was ignored above counts as the
        // scroll's refusal and ends the game.
        ASSERT_TRUE(scene->sendRevive());
        itemAnswer(c.reply);
        if (c.goesOn) {
            // A revive wipes the misses as well as moving on; with three still counted, the next
            // wrong answer would be the fourth.
            EXPECT_EQ(scene->getRound().misses(), 0);
            EXPECT_EQ(scene->getRound().questionNumber(), asked + 1);
            EXPECT_FALSE(scene->isFinished());
        } else {
            EXPECT_TRUE(scene->isFinished()) << "a refused scroll ends the game";
        }
        // The screen itself stays retained until TearDown, so its children are dropped here before
        // the next case builds another screen.
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(QuizScreens, TheRevivePromptsDeclaredButtonsSendTheScrollOrEndTheGame) {
    GameInfo::shareGameInfo()->singleMode = 2;
    for (const char* button : {"confirmButton", "cancelButton"}) {
        SCOPED_TRACE(button);
        bag({{QuizRules::kScrollId, 1}});
        AnswerScene* scene = keep(AnswerScene::create(28));
        ASSERT_NE(scene, nullptr);
        scene->onStop();
        for (int miss = 0; miss < 3; ++miss) {
            tapOption(scene, false);
            scene->next();
        }
        LifeLayer* prompt = nullptr;
        // The prompt has no getter on the screen, so it is found by its type among the direct
        // children.
        for (engine::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<LifeLayer*>(child))
                prompt = found;
        ASSERT_NE(prompt, nullptr);
        ASSERT_NE(prompt->getUILayer(), nullptr);
        // Fires the release by the button's name, so the test covers the link from the layout's
        // button to its handler and not just the handler.
        prompt->getUILayer()->fireReleasedByName(button);
        if (std::string(button) == "confirmButton") {
            // Confirming only sends the scroll. The game stays open until the reply arrives, and
            // the hidden buttons can't send a second one meanwhile.
            EXPECT_FALSE(scene->isFinished());
            EXPECT_FALSE(prompt->getUILayer()->isVisible()) << "the buttons wait under the busy cover";
        } else {
            // Cancelling needs no reply, so the game is over as soon as the handler returns.
            EXPECT_TRUE(scene->isFinished());
        }
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(QuizScreens, EveryListenerOfTheQuizScreensHearsTheDeclaredRecordOfItsEvent) {
    // The question screen, the mode chooser, the result and the review, all at once: their
    // listeners of declared events hear the declared record, none the bare payload.
    ASSERT_NE(keep(AnswerScene::create(28)), nullptr);
    ASSERT_NE(keep(SingleLayer::create(1)), nullptr);
    ASSERT_NE(keep(BalanceScene::create(29)), nullptr);
    ASSERT_NE(keep(ZhiShiHuiGuScene::create(30)), nullptr);
    EventManager* bus = EventManager::shareEventManager();
    // These two checks make sure that listeners exist at all. Without them the zero counts below
    // would also hold for screens that had registered nothing.
    EXPECT_GT(bus->listenerCount(GameEvents::UseItem::kName), 0u);
    EXPECT_GT(bus->listenerCount(GameEvents::SingleAnswer::kName), 0u);
    // Walks the types listed in GameEvents::All and reads the name from each. An event added to
    // that list is covered here without a change to the test.
    std::apply(
        [&](auto... events) {
            for (const char* name : {decltype(events)::kName...})
                EXPECT_EQ(bus->untypedListenerCount(name), 0u) << name;
        },
        GameEvents::All{});
}

TEST_F(QuizScreens, TheModeChooserActsOnItsFirstChoiceOnly) {
    SingleLayer* chooser = keep(SingleLayer::create(1));
    ASSERT_NE(chooser, nullptr);
    chooser->changeTab(1);
    chooser->changeTab(2);
    // SetUp already left the mode at 1, so this line shows that the second choice did not replace
    // it; isDecided below shows that the first one was taken.
    EXPECT_EQ(GameInfo::shareGameInfo()->singleMode, 1);
    EXPECT_TRUE(chooser->isDecided());
}

TEST_F(QuizScreens, NumbersDrawNegativeValuesOnlyWithAMinusPicture) {
    AnswerScene* scene = keep(AnswerScene::create(28));  // loads the question screen's sheet
    ASSERT_NE(scene, nullptr);
    struct Case {
        int value;
        const char* prefix;
        bool pad;
        const char* drawn;
    };
    // The four rows cover a minus picture that exists, one that doesn't (the value falls back to
    // 0), padding to three digits (7 becomes 007), and a number longer than the padding, which is
    // not cut.
    const Case cases[] = {{-12, "score_", false, "-12"}, {-12, "no_such_", false, "0"}, {7, "score_", true, "007"},
                          {1234, "score_", true, "1234"}};
    for (const Case& c : cases) {
        NumberLayer* number = NumberLayer::createZero(c.value, c.prefix, "singleAnswerUI/answer.plist", "", c.pad);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getDrawnText(), c.drawn) << c.value << " " << c.prefix;
        // With no pictures for the prefix the drawn text is still "0", but nothing takes up room,
        // so the width is 0.
        if (std::string(c.prefix) == "no_such_")
            EXPECT_EQ(number->getWidth(), 0);
        else
            EXPECT_GT(number->getWidth(), 0);
    }
}

TEST_F(QuizScreens, ANumberChangesAtOnceOrFlipsByTypeAndOtherTypesChangeNothing) {
    AnswerScene* scene = keep(AnswerScene::create(28));  // loads the question screen's sheet
    ASSERT_NE(scene, nullptr);
    const struct {
        int type;
        const char* drawn;
        bool flips;
    } cases[] = {{0, "34", false}, {1, "34", true}, {2, "34", true}, {3, "12", false}, {-1, "12", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        NumberLayer* number = NumberLayer::createZero(12, "score_", "singleAnswerUI/answer.plist", "", false);
        ASSERT_NE(number, nullptr);
        // Held across the change and given back at the end of the loop body. The checks in between
        // are EXPECTs, which don't return early, so the release is reached.
        number->retain();
        engine::Node* before = number->getChildren().empty() ? nullptr : number->getChildren()[0];
        number->changeNumber(34, c.type);
        EXPECT_EQ(number->getDrawnText(), c.drawn);
        // The stored number must agree with the drawn text, also right after a flip has begun and
        // when an unknown type was refused.
        EXPECT_EQ(number->getNumber(), std::atoi(c.drawn));
        // A flip keeps the old picture on screen beside the new one until its half turn ends.
        EXPECT_EQ(number->getChildren().size(), c.flips ? 2u : 1u);
        // An ignored type must keep the very same picture; an equal one drawn anew would fail
        // here.
        if (!c.flips && std::string(c.drawn) == "12")
            EXPECT_EQ(number->getChildren()[0], before);
        number->release();
    }
}

TEST_F(QuizScreens, TheResultShowsTheServersStarsWithinZeroToThree) {
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_FULL;
    // Pairs of stars sent and stars shown: one above the range, one inside it and one below, so 7
    // is cut to 3 and -4 is raised to 0.
    for (auto [sent, shown] : std::vector<std::pair<int, int>>{{7, 3}, {2, 2}, {-4, 0}}) {
        BalanceScene* result = keep(BalanceScene::create(29));
        ASSERT_NE(result, nullptr);
        GameUpgradeFinishResponse reply;
        reply.rightCount = 4;
        reply.wrongCount = 1;
        reply.score = -20;
        reply.stars = sent;
        // In mode 1 the challenge reply goes in the first place and the free one is null; mode 2
        // has it the other way round.
        result->resetUI(&reply, nullptr);
        EXPECT_EQ(result->getStars(), shown) << sent;
        // 4 right out of 4 + 1 answered gives 4 * 100 / 5 = 80.
        EXPECT_EQ(result->getRightRate(), 80);
        auto* next = result->getResultLayer()->getComponentByName("continueButton1");
        ASSERT_NE(next, nullptr);
        // One star is enough to go on to the next tollgate; with none, the button is drawn but
        // disabled.
        EXPECT_EQ(next->isEnabled(), sent >= 1);
        ASSERT_NE(result->getRibbonTitle(), nullptr);
        EXPECT_EQ(result->getRibbonTitle()->getString(),
                  shown > 0 ? BalanceScene::kClearedTitle : BalanceScene::kFailedTitle);
        // The count-up runs to its targets, 10 a tick, a negative score included.
        for (int tick = 0; tick < 5; ++tick) result->timeTike(0.02f);
        auto* right = dynamic_cast<KPLabel*>(result->getResultLayer()->getComponentByName("rightAmountLabel"));
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->getTxt(), "4");
    }
}

TEST_F(QuizScreens, TheResultShowsTheRepliesCoinsInBothModes) {
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_FULL;
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // The mode is set before the screen is created, since the screen chooses by it which
        // finish reply to listen for.
        GameInfo::shareGameInfo()->singleMode = mode;
        GameInfo::shareGameInfo()->roundScore = 999;  // the screen's own count is not what it shows
        BalanceScene* result = keep(BalanceScene::create(29));
        ASSERT_NE(result, nullptr);
        GameUpgradeFinishResponse challenge;
        GameFreeFinishResponse free;
        if (mode == 1) {
            challenge.rightCount = 3;
            challenge.stars = 1;
            challenge.gold = 35;
            result->resetUI(&challenge, nullptr);
        } else {
            free.rightCount = 3;
            free.gold = 35;
            result->resetUI(nullptr, &free);
        }
        // At 10 a tick the coins run 10, 20, 30, 35, so they are there after four ticks. The six
        // further ticks show that the count stops at its target.
        for (int tick = 0; tick < 10; ++tick) result->timeTike(0.02f);
        auto* coins = dynamic_cast<KPLabel*>(result->getResultLayer()->getComponentByName("goldAmountLabel"));
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->getTxt(), "35");
    }
}

// The finish reply as it arrives: zero stars give the failed banner and the greyed rays, one star
// the cleared banner with its rays lit.
TEST_F(QuizScreens, AResultOfZeroStarsShowsTheFailedBannerAndLook) {
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_FULL;
    GameInfo::shareGameInfo()->singleMode = 1;
    for (auto [stars, title, lit] : std::vector<std::tuple<int, const char*, bool>>{
             {0, BalanceScene::kFailedTitle, false}, {1, BalanceScene::kClearedTitle, true}}) {
        SCOPED_TRACE(stars);
        BalanceScene* result = keep(BalanceScene::create(29));
        ASSERT_NE(result, nullptr);
        // The service finds the listeners by the message number in the head, so this has to be the
        // number of the reply passed with it.
        Head head(0, GameUpgradeFinishResponse::kNumber, 0, 0);
        GameUpgradeFinishResponse reply;
        reply.rightCount = stars;
        // Keeps the total at five answers in both cases, so the two results differ in nothing but
        // one right answer and its star.
        reply.wrongCount = 5 - stars;
        reply.stars = stars;
        // Sends the reply through the service rather than calling resetUI, so the screen's
        // registration and its reply handler are part of the test.
        Service::shareService()->notifyResponseCallBackMethod(&head, &reply);
        EXPECT_EQ(result->getStars(), stars);
        ASSERT_NE(result->getRibbonTitle(), nullptr);
        EXPECT_EQ(result->getRibbonTitle()->getString(), title);
        KPComponent* rays = result->getResultLayer()->getComponentByName("BG");
        ASSERT_NE(rays, nullptr);
        // The rays are shown in both cases. The difference between lit and grey lies in the
        // enabled state, not in visibility.
        EXPECT_TRUE(rays->isVisible());
        EXPECT_EQ(rays->isEnabled(), lit);
        result->removeFromParentAndCleanup(true);
        // The screen is still retained and would otherwise stay registered, and the next case's
        // reply would reach it too.
        Service::shareService()->unRegisterAllResponse(result);
    }
}

// The result's buttons in full play, each from a screen of its own: where the player goes next
// and what happens to the small tollgate. Again checks the stamina against the cost (exactly the
// cost plays); continue does not check it. At small tollgate 10 only the comment leads on.
TEST_F(QuizScreens, TheResultsButtonsLeadOnByStarsStaminaAndTheTenthSmallTollgate) {
    GameInfo* info = GameInfo::shareGameInfo();
    info->playMode = PLAY_MODE_FULL;
    const SingleAnswerTemplate* row = QuizRules::tollgateRow(1);
    const TlTemplate* tili = DateTemplate::shareDateTemplate()->findTiliTemplate();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(tili, nullptr);
    // Both costs must be above zero, because the table below uses cost - 1 as a stamina that is
    // just too low.
    ASSERT_GT(row->staminaCost, 0);
    ASSERT_GT(tili->freeModeCost, 0);
    const int challengeCost = row->staminaCost;
    const int freeCost = tili->freeModeCost;

    engine::GLThreadQueue::shared()->markGLThread();  // the curtain's picture loads complete here
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    // The scene changes below run through the main scene, so it has to be running before the
    // manager is asked for one.
    director->runWithScene(MainScene::scene());
    SceneManager* manager = SceneManager::shareSceneManager();
    // Stand-ins for the screens the buttons lead to: only the id they ask for matters here.
    manager->setSceneFactory([](int id) { return GameScene::create(id); });
    // Marks the cases in which the button must not lead anywhere. It is compared before the value
    // could be used as a scene id.
    constexpr int kStays = -1;
    struct Case {
        int mode, small, stars, stamina;
        const char* button;
        int next, smallAfter;
    };
    // The first two rows have no stamina and still go on, which shows that continue doesn't check
    // it. The third has plenty but no stars, so it leads to the tollgate screen with the small
    // tollgate left at 3. The again rows come in pairs, at the cost and one below it.
    const Case cases[] = {
        {1, 3, 1, 0, "continueButton1", SCENE_ANSWER, 4},
        {1, 9, 3, 0, "continueButton1", SCENE_ANSWER, 10},
        {1, 3, 0, 99, "continueButton1", SCENE_TOLLGATE, 3},
        {1, 3, 2, challengeCost, "againButton1", SCENE_ANSWER, 3},
        {1, 3, 2, challengeCost - 1, "againButton1", kStays, 3},
        {1, 3, 2, 99, "exitButton1", SCENE_TOLLGATE, 3},
        {2, 1, 0, freeCost, "againButton2", SCENE_ANSWER, 1},
        {2, 1, 0, freeCost - 1, "againButton2", kStays, 1},
        {1, 10, 3, 99, "commentButton", SCENE_COMMENT, 10},
        {1, 10, 1, challengeCost, "againButton3", SCENE_ANSWER, 10},
        {1, 10, 1, challengeCost - 1, "againButton3", kStays, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " small " + std::to_string(c.small) + " stars " +
                     std::to_string(c.stars) + " stamina " + std::to_string(c.stamina));
        // Starts each case from the balance screen again, so that a button which does nothing can
        // be told by the scene id staying the same.
        manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_BALANCE);
        ASSERT_NE(manager->getCurrentGameScene(), nullptr);
        info->singleMode = c.mode;
        info->bigTollgate = 1;
        info->smallTollgate = c.small;
        auto* role = new RoleInfoNotify();
        role->roleInfo.reset(new RoleInfo());
        role->roleInfo->tili = c.stamina;
        // The role info of the case before is taken off the stack first, so the button handler
        // reads this case's stamina.
        Service::shareService()->removeResponseFromStack("ROLE_INFO");
        Service::shareService()->pushResponseToStack("ROLE_INFO", role);

        // This is the screen under test. The manager's current scene is only a plain one with the
        // balance id, so the pressed button belongs to this object.
        BalanceScene* result = keep(BalanceScene::create(SCENE_BALANCE));
        ASSERT_NE(result, nullptr);
        GameUpgradeFinishResponse challenge;
        GameFreeFinishResponse free;
        // Both replies are filled, but only the one for the case's mode is passed on.
        challenge.rightCount = free.rightCount = 3;
        challenge.stars = c.stars;
        if (c.mode == 1)
            result->resetUI(&challenge, nullptr);
        else
            result->resetUI(nullptr, &free);
        UILayer* layer = result->getResultLayer();
        // The final panel belongs to mode 1 alone: small tollgate 10 in mode 2 would still show
        // the free panel.
        const bool tenth = c.mode == 1 && c.small == 10;
        for (auto [panel, shown] : std::vector<std::pair<const char*, bool>>{
                 {"singleButtonPanel", c.mode == 1 && !tenth}, {"finalButtonPanel", tenth}, {"freeButtonPanel", c.mode == 2}}) {
            KPComponent* p = layer->getComponentByName(panel);
            ASSERT_NE(p, nullptr) << panel;
            EXPECT_EQ(p->isVisible(), shown) << panel;
        }

        layer->fireReleasedByName(c.button);
        if (c.next == kStays) {
            EXPECT_FALSE(MainScene::shareMainScene()->isSwitching());
            EXPECT_EQ(manager->getCurrentGameScene()->getSceneID(), SCENE_BALANCE);
        } else {
            // A scene change takes several steps, so the switch is run to its end before the
            // current scene is read.
            ASSERT_TRUE(finishSceneSwitch());
            ASSERT_NE(manager->getCurrentGameScene(), nullptr);
            EXPECT_EQ(manager->getCurrentGameScene()->getSceneID(), c.next);
        }
        // Going on has to raise the small tollgate by one, as in 3 to 4. Playing again, leaving or
        // being refused must not touch it.
        EXPECT_EQ(info->smallTollgate, c.smallAfter);
        // The result is retained until TearDown, so it is taken off the service here to keep it
        // from hearing anything meant for a later case.
        Service::shareService()->unRegisterAllResponse(result);
    }
    // Undoes what this test set up outside the fixture: the scene, the factory, the role info, the
    // loaded scene resources and textures, and last the director that held them.
    manager->removeCurrentScene();
    manager->setSceneFactory(nullptr);
    Service::shareService()->removeResponseFromStack("ROLE_INFO");
    for (int id : {SCENE_ANSWER, SCENE_TOLLGATE, SCENE_COMMENT, SCENE_BALANCE})
        ResourceManager::shareResourceManager()->removeScene(id);
    engine::TextureCache::getInstance()->removeAllTextures();
    director->reset();
}

// The result registers its finish reply plain, which leaves the screen a plain listener for every
// number; any other screen stays exclusive.
TEST_F(QuizScreens, TheResultListensPlainForItsFinishReply) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        GameInfo::shareGameInfo()->singleMode = mode;
        BalanceScene* result = keep(BalanceScene::create(29));
        ASSERT_NE(result, nullptr);
        EXPECT_FALSE(result->exclusive);
        // Mode 1 ends with the upgrade reply and mode 2 with the free one, and the screen has to
        // listen for the number that fits the mode it was created in.
        const int number = mode == 1 ? GameUpgradeFinishResponse::kNumber : GameFreeFinishResponse::kNumber;
        EXPECT_GE(Service::shareService()->listenerCount(number), 1u);
    }
    AnswerScene* quiz = keep(AnswerScene::create(28));
    ASSERT_NE(quiz, nullptr);
    EXPECT_TRUE(quiz->exclusive);
}

// The free-mode result plays its frame series from sheets it loads itself; a frame missing there
// would only show as a sprite that stops or never appears.
TEST_F(QuizScreens, TheFreeResultFindsEveryFrameOfTheBearAndTheSparkle) {
    GameInfo::shareGameInfo()->singleMode = 2;
    ASSERT_NE(keep(BalanceScene::create(29)), nullptr);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The frame numbers start at 1 and have no leading zeros, so the names run from bear_1.png to
    // bear_30.png and from bearstar_1.png to bearstar_18.png.
    for (auto [prefix, last] : std::vector<std::pair<std::string, int>>{{"bear_", 30}, {"bearstar_", 18}})
        for (int n = 1; n <= last; ++n)
            EXPECT_NE(cache->spriteFrameByName(prefix + std::to_string(n) + ".png"), nullptr) << prefix << n;
}

TEST_F(QuizScreens, TheReviewListsEachEntryWithItsOwnAnswer) {
    QuestionManager* bank = QuestionManager::shareQuestionManager();
    ASSERT_GT(bank->getQuestionCount(), 3);
    Question* a = bank->questionAt(0);
    Question* b = bank->questionAt(1);
    // The same question twice: answered right once, timed out once.
    GameInfo::shareGameInfo()->answeredQuestions = {{a, a->rightAnswer}, {b, -1}, {a, -1}};
    ZhiShiHuiGuScene* review = keep(ZhiShiHuiGuScene::create(30));
    ASSERT_NE(review, nullptr);
    auto* list = dynamic_cast<KPScrollView*>(review->getReviewLayer()->getComponentByName("qidScrollView"));
    ASSERT_NE(list, nullptr);
    const char* marks[] = {"zs_ok.png", "zhishihuigu-cuowuchacha.png", "zhishihuigu-cuowuchacha.png"};
    for (int i = 0; i < 3; ++i) {
        // List items are named by their index from 0, while the number shown to the player starts
        // at 1.
        KPComponent* item = list->getComponentByName(std::to_string(i));
        ASSERT_NE(item, nullptr) << i;
        auto* number = dynamic_cast<KPLabel*>(item->getComponentByName("qidberLabel"));
        ASSERT_NE(number, nullptr);
        // The shown number has three digits. The two fixed zeros are enough here because the list
        // ends at 3.
        EXPECT_EQ(number->getTxt(), "第00" + std::to_string(i + 1) + "题");
        auto* icon = dynamic_cast<KPImageView*>(item->getComponentByName("iconImage"));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getImageName(), marks[i]) << i;
    }
    // The first entry is selected from the start, and its button carries the question's text with
    // its number in front.
    ASSERT_NE(review->getSelectedButton(), nullptr);
    EXPECT_EQ(review->getSelectedButton()->userTexts.front(), "1." + a->text);

    // Nothing answered: an empty review and no selection.
    review->resetUI({}, 0);
    EXPECT_EQ(review->getSelectedButton(), nullptr);
    EXPECT_EQ(list->getComponentByName("0"), nullptr);
}

TEST_F(QuizScreens, TheCommentFollowsTheLastSmallTollgatesStarsAndThePacksLastBigTollgate) {
    const int last = TollgateManager::getMaxBigTollgate();
    ASSERT_GT(last, 1);
    UserDataManager* save = UserDataManager::shareUserDataManager();
    // The last argument is the star count that the comment screen reads back. Only these two big
    // tollgates get a saved result.
    save->setGuanKa(1, 10, 40, 2);
    save->setGuanKa(last, 10, 50, 3);
    GameInfo* info = GameInfo::shareGameInfo();
    struct Case {
        int big;
        int comment;
        int next;
    };
    // Big tollgate 2 has no save, so its comment falls back to column 0. The pack's last big
    // tollgate leads to scene 1 instead of 39, as nothing follows it.
    for (const Case c : {Case{1, 2, 39}, Case{last, 3, 1}, Case{2, 0, 39}}) {
        info->bigTollgate = c.big;
        CommentScene* comment = keep(CommentScene::create(31));
        ASSERT_NE(comment, nullptr);
        EXPECT_EQ(comment->commentColumn(), c.comment) << c.big;
        EXPECT_EQ(comment->nextSceneId(), c.next) << c.big;
    }
}

}  // namespace

TEST_F(QuizScreens, ItemButtonsShowTheBagsCountsAndTakeNoPressBelowOne) {
    struct Case {
        int flowers, hourglasses;
    };
    // Across the three rows both items are seen at zero, at one and above, so the limit for the
    // button is met from both sides.
    for (const Case& c : {Case{2, 0}, Case{0, 1}, Case{1, 5}}) {
        SCOPED_TRACE(std::to_string(c.flowers) + "/" + std::to_string(c.hourglasses));
        // The bag is filled before the screen is created, since the counts are checked with no
        // event in between.
        bag({{QuizRules::kFlowerId, c.flowers}, {QuizRules::kHourglassId, c.hourglasses}});
        AnswerScene* scene = keep(AnswerScene::create(28));
        ASSERT_NE(scene, nullptr);
        UILayer* ui = scene->getAnswerLayer();
        const struct {
            const char* amount;
            const char* button;
            int count;
        } shown[] = {{"flowerAmount", "flowerButton", c.flowers}, {"hourglassAmount", "hourglassButton", c.hourglasses}};
        for (const auto& item : shown) {
            SCOPED_TRACE(item.button);
            auto* amount = dynamic_cast<KPLabel*>(ui->getComponentByName(item.amount));
            ASSERT_NE(amount, nullptr);
            EXPECT_EQ(amount->getTxt(), std::to_string(item.count));
            KPComponent* button = ui->getComponentByName(item.button);
            ASSERT_NE(button, nullptr);
            // A count of exactly one must still allow the press.
            EXPECT_EQ(button->isEnabled(), item.count >= 1);
        }
    }
}

TEST_F(QuizScreens, TheRedFlowerHidesTheFirstShownWrongOptionWithItsLabel) {
    // Seeds whose first question has text options (3) and picture options (1).
    bool kinds[2] = {false, false};
    for (int seed : {3, 1}) {
        SCOPED_TRACE(seed);
        // Seeding comes before the screen is created, because creating it draws the first
        // question.
        PublicMethod::seedRandom(seed);
        flowerTwice(kinds);
    }
    // If the question pack changes and a seed no longer leads to its kind, this fails instead of
    // letting one kind go untested.
    EXPECT_TRUE(kinds[0] && kinds[1]) << "text " << kinds[0] << ", pictures " << kinds[1];
}

void QuizScreens::flowerTwice(bool kinds[2]) {
    // Three flowers for two uses, so that the bag doesn't run empty during the test.
    bag({{QuizRules::kFlowerId, 3}});
    AnswerScene* scene = keep(AnswerScene::create(28));
    ASSERT_NE(scene, nullptr);
    const Question* q = scene->getRound().current();
    ASSERT_NE(q, nullptr);
    kinds[q->isPicture() ? 1 : 0] = true;
    UILayer* ui = scene->getAnswerLayer();
    const char* const kind = q->isPicture() ? "Panel" : "Button";
    // Builds the component's name from the column letter and the kind, as in AButton or CPanel.
    auto option = [&](char column) { return ui->getComponentByName(std::string(1, column) + kind); };
    auto label = [&](char column) { return ui->getComponentByName(std::string(1, column) + "Label"); };
    // Twice: each flower takes the first wrong option still shown, in column order.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        // The expected option is worked out from what is shown before the flower is used. With B
        // as the right answer, the first use takes A; A is then hidden, so the second takes C.
        char expected = 0;
        int shown = 0;
        for (const char* c = "ABCD"; *c; ++c) {
            KPComponent* o = option(*c);
            if (o == nullptr || !o->isVisible() || o->userInts.empty())
                continue;
            ++shown;
            if (expected == 0 && o->userInts.front() != q->rightAnswer)
                expected = *c;
        }
        ASSERT_NE(expected, 0) << "no wrong option shown";
        scene->onFlowerClicked(nullptr);
        // The click only asks for the flower. The option goes away on the reply that carries its
        // id, which is played here.
        itemAnswer(QuizRules::kFlowerId);
        int after = 0;
        for (const char* c = "ABCD"; *c; ++c)
            if (KPComponent* o = option(*c); o != nullptr && o->isVisible() && !o->userInts.empty())
                ++after;
        // Exactly one option goes for each flower, not more.
        EXPECT_EQ(after, shown - 1);
        EXPECT_FALSE(option(expected)->isVisible()) << expected;
        // Only text options have a label of their own beside the button. Left visible, it would
        // float over the empty place.
        if (!q->isPicture()) {
            ASSERT_NE(label(expected), nullptr);
            EXPECT_FALSE(label(expected)->isVisible()) << expected;
        }
    }
    // The right answer is never the one taken.
    for (const char* c = "ABCD"; *c; ++c)
        if (KPComponent* o = option(*c); o != nullptr && !o->userInts.empty() && o->userInts.front() == q->rightAnswer)
            EXPECT_TRUE(o->isVisible());
}

TEST_F(QuizScreens, QuestionAndOptionTextsOfAnyLengthStayInsideTheBoardAndTheButtons) {
    // The phone's Java side measures each character: a CJK one as wide as its size, others half.
    engine::JavaBridge::shared()->setHostHandler([](const std::string& name, int, const std::string& value) {
        if (name != "get_font_width_event")
            return;
        // The value has the form text, font, size, split by commas. It is searched from the right
        // because the text may hold commas itself: in "a,b,font,30" the last two commas split off
        // the size and the font, and "a,b" is left.
        const size_t sizeComma = value.rfind(',');
        const size_t fontComma = sizeComma == std::string::npos ? sizeComma : value.rfind(',', sizeComma - 1);
        int width = 0;
        if (fontComma != std::string::npos) {
            const int size = std::atoi(value.c_str() + sizeComma + 1);
            // Goes over UTF-8 bytes: one below 0x80 is a half-width character, the first byte of a
            // longer one adds the full size, and the bytes after it add nothing. At size 30, one
            // CJK character and one digit make 30 + 15 = 45.
            for (unsigned char ch : value.substr(0, fontComma))
                width += ch < 0x80 ? size / 2 : (ch & 0xC0) != 0x80 ? size : 0;
        }
        // The width goes back as an event of the same name. It is sent even when the value could
        // not be split, with 0 as the width.
        gameNativeFireEvent("get_font_width_event", "", width, 0);
    });
    const std::string longOption = "通过这次活动，使我明白了很多道理。";
    std::string longQuestion;
    for (int i = 0; i < 6; ++i) longQuestion += "两地相距300千米，两车同时相对开出，几小时后相遇？";
    std::string longerOption;
    for (int i = 0; i < 3; ++i) longerOption += longOption;
    struct Case {
        const char* name;
        std::string question;
        std::vector<std::string> options;
        bool asLaidOut;  // short enough for the layout's own sizes
    };
    const Case cases[] = {
        {"short", "计算：2 + 3 = ？", {"5", "6", "4", "1"}, true},
        {"the bank's longest options", "下列句子中，没有语病的一句是？",
         {"我们要养成节约用水的好习惯。", longOption, "我们要发扬和继承优良传统。", "他穿着一件红衣服和一顶蓝帽子。"}, false},
        {"far longer than any", longQuestion, {longerOption, longerOption + longerOption, "A", "I'm fine, thank you."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestionTemplate row;
        row.id = "questions_1";
        row.text = c.question;
        row.answer1 = c.options[0];
        row.answer2 = c.options[1];
        row.answer3 = c.options[2];
        row.answer4 = c.options[3];
        // Option 1 is the right one in the table's own order, which need not be the order on
        // screen.
        row.rightAnswer = 1;
        row.level = 1;  // the grade of tollgate 1
        // The bank is replaced by this single question, so the screen has no other one to choose.
        QuestionManager::shareQuestionManager()->initFrom({&row});
        // The three cases share one question id, so the list of asked questions is cleared to let
        // it be asked again.
        GameInfo::shareGameInfo()->askedQuestions.clear();
        AnswerScene* scene = keep(AnswerScene::create(28));
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->getRound().current(), nullptr);
        UILayer* ui = scene->getAnswerLayer();

        auto* question = uifind::required<KPLabelColor>(ui, "questionLabel", "test");
        auto* board = uifind::required<KPComponent>(ui, "questionBoard", "test");
        ASSERT_TRUE(question && board);
        // The question must keep 10 points clear of the board's edge on all four sides.
        const engine::Rect boardRect = inset(board->getComponentRect(), 10.f, 10.f);
        std::string drawn;
        for (const engine::Rect& piece : piecesOf(question)) EXPECT_TRUE(inside(piece, boardRect));
        // Line breaks carry no label and add nothing, so the joined runs can be compared with the
        // question as it was written.
        for (const ColorLabelObj* run : question->getRuns()) drawn += run->label ? run->label->getString() : "";
        EXPECT_EQ(drawn, c.question) << "nothing cut";
        ASSERT_FALSE(question->getRuns().empty());
        // The short text must keep the layout's size, which shows that shrinking starts only when
        // the text doesn't fit.
        if (c.asLaidOut)
            EXPECT_EQ(question->getRuns().front()->fontSize, 30);

        int shown = 0;
        for (const char* column = "ABCD"; *column; ++column) {
            auto* button = uifind::required<KPComponent>(ui, std::string(1, *column) + "Button", "test");
            auto* label = uifind::required<KPLabelColor>(ui, std::string(1, *column) + "Label", "test");
            ASSERT_TRUE(button && label);
            if (!button->isVisible())
                continue;
            ++shown;
            SCOPED_TRACE(*column);
            // The option's face: the button less its rim and its shadow.
            const engine::Rect face = inset(button->getComponentRect(), 14.f, 6.f);
            const std::vector<engine::Rect> pieces = piecesOf(label);
            ASSERT_FALSE(pieces.empty());
            // Finds the left and right ends over all lines of the label, since its widest line may
            // be any of them.
            float left = pieces.front().origin.x, right = left;
            for (const engine::Rect& piece : pieces) {
                EXPECT_TRUE(inside(piece, face)) << piece.origin.x << "," << piece.origin.y << " " << piece.size.width
                                                 << "x" << piece.size.height;
                left = std::min(left, piece.origin.x);
                right = std::max(right, piece.origin.x + piece.size.width);
            }
            // Centred on its own text, not on a wrap width the lines fall short of.
            const float centre = face.origin.x + face.size.width / 2;
            // Allows 3 points for rounding. Text set to the left inside a wide wrap box would miss
            // the centre by far more.
            EXPECT_NEAR((left + right) / 2, centre, 3.f);
            if (c.asLaidOut)
                EXPECT_EQ(label->getRuns().front()->fontSize, 25);
            // All of the option, or as much as the smallest size holds and an ellipsis.
            std::string text;
            for (const ColorLabelObj* run : label->getRuns()) text += run->label ? run->label->getString() : "";
            // userInts holds the answer number from 1, so it is lowered by one to index the
            // options. Going by the column letter would be wrong as soon as the options are
            // shuffled.
            const std::string& option = c.options[static_cast<size_t>(button->userInts.at(0) - 1)];
            if (text != option) {
                const std::string ellipsis = "…";
                // Without this check the subtraction on the next line could wrap around for a text
                // shorter than the ellipsis.
                ASSERT_GT(text.size(), ellipsis.size());
                EXPECT_EQ(text.substr(text.size() - ellipsis.size()), ellipsis);
                // A search from position 0 backwards can match only at the start, so this tests
                // that the text before the ellipsis is an untouched beginning of the option.
                EXPECT_EQ(option.rfind(text.substr(0, text.size() - ellipsis.size()), 0), 0u) << text;
                // Sizes are counted in bytes. The limit of a third catches a label that gives up
                // after a few characters though the box holds more.
                EXPECT_GT(text.size(), option.size() / 3) << "cut only to what the box holds";
            }
        }
        // All four options must be on screen; otherwise the loop above would have skipped one
        // without a failure.
        EXPECT_EQ(shown, 4);
        scene->removeAllChildrenWithCleanup(true);
    }
}
