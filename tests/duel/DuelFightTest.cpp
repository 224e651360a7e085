// The duel screen over the pack, driven by taps, frames and the server's messages: what the screen
// adds to the duel's rules (the ice, the ink, the items' waits, the result, the bubbles).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BagPush.h"
#include "ScreenFixture.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "data/DateTemplate.h"
#include "app/SceneManager.h"
#include "app/UserDataManager.h"
#include "gameComponet/sprite/EraserSprite.h"
#include "gameComponet/ui/layer/EffectBingBaoLayer.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "net/Head.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "scenes/ModelSelectScene.h"
#include "scenes/OnLineFightingScene.h"
#include "scenes/Question.h"
#include "scenes/QuestionManager.h"
#include "service/Service.h"

namespace {

// Stands in for the link to the server and turns each call into one line of text, so a test can
// count exact lines such as "use 67". The two trailing numbers of an answer and the slot of a used
// item are dropped here, so these tests cannot check them; Recorder in the round's tests keeps
// them.
class Outbox : public DuelLink {
public:
    void sendAnswer(int isEnd, const std::string& id, int answerNo, int, int) override {
        // The end flag comes last, so the final two characters of a line, " 0" or " 1", tell
        // whether an answer closed the duel. Changing the order of the parts breaks the tests that
        // read it that way.
        sent.push_back("answer " + id + " " + std::to_string(answerNo) + " " + std::to_string(isEnd));
    }
    void sendSettlement() override { sent.push_back("marker"); }
    void sendCancel(const std::string& id) override { sent.push_back("cancel " + id); }
    void sendUseItem(const std::string& id, int) override { sent.push_back("use " + id); }
    int count(const std::string& line) const {
        int n = 0;
        for (const std::string& s : sent) n += s == line ? 1 : 0;
        return n;
    }
    int answers() const {
        int n = 0;
        // Searching backwards from position 0 can match nowhere but at the start of the line,
        // which makes this a prefix test.
        for (const std::string& s : sent) n += s.rfind("answer ", 0) == 0 ? 1 : 0;
        return n;
    }
    std::vector<std::string> sent;
};

class DuelFight : public scenetest::ScreenFixture {
protected:
    // The order matters: the bag and the challenge are in place before the scene is shown, because
    // the scene finds its questions in the service's stack. The outbox can be attached once the
    // scene exists, so anything sent while it was being built is not recorded.
    void SetUp() override {
        ScreenFixture::SetUp();
        ModelSelectScene::loadData();
        GameInfo::shareGameInfo()->playMode = PLAY_MODE_GUEST;
        UserDataManager::shareUserDataManager()->seedGuestPlay();
        bag({{"35", 3}, {"67", 2}, {"68", 2}});
        Service::shareService()->pushResponseToStack("GameMultiAnswerNotify", challenge(0));
        duel = dynamic_cast<OnLineFightingScene*>(show(SCENE_ONLINE_FIGHTING));
        ASSERT_NE(duel, nullptr);
        duel->setOutbox(&outbox);
    }
    // Ten text questions of the bank from the n-th on, options in the bank's order.
    static GameMultiAnswerNotify* challenge(int from) {
        auto* notify = new GameMultiAnswerNotify();
        notify->rivalName = "小红";
        notify->rivalRoleType = 2;
        const QuestionManager* bank = QuestionManager::shareQuestionManager();
        for (int i = 0; i < bank->getQuestionCount() && notify->questions.size() < 10; ++i) {
            const Question* q = bank->questionAt(i);
            // Questions with fewer than four options are passed over along with the picture ones,
            // so a test may count on four visible buttons.
            if (q == nullptr || q->kind == Question::kPictureKind || q->answer(4).empty())
                continue;
            // Counts down over the questions that passed the filter, not over the bank's rows.
            // With from = 3 the first three fitting questions are skipped and the fourth is taken;
            // from then stays below zero and skips nothing more. A bank with too few fitting
            // questions gives a list shorter than ten.
            if (from-- > 0)
                continue;
            auto* q2 = new Question2();
            q2->questionId = q->id;
            q2->answerOrder = {1, 2, 3, 4};
            notify->questions.push_back(q2);
        }
        return notify;
    }
    static void bag(const std::vector<std::pair<std::string, int>>& counts) { pushBag(counts); }
    // Time is played at 60 frames a second, rounded to the nearest frame: 1.3 s is 78 frames.
    // Without the added half, a product that lands just under a whole number would lose a frame.
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    // Answers whatever question is current, so the round must still have one. The notice lives on
    // the stack and owns the answer, and both are gone on return: the screen has to take what it
    // needs during the call.
    void rivalAnswers(int answerNo, int secondsUsed) {
        GameMultiPushNotify notify;
        notify.result = 0;
        auto* a = new QuestionAnswer();
        a->questionId = duel->getRound().current()->id;
        a->answerNo = answerNo;
        a->seconds = secondsUsed;
        notify.answer.reset(a);
        duel->onRivalAnswer(notify);
    }
    void hitBy(const std::string& id) {
        GameMultiUseItemNotify hit;
        hit.itemId = id;
        duel->onItemHit(hit);
    }
    KPComponent* option(const char* name) const { return duel->getUILayer()->getComponentByName(name); }

    // Set by SetUp and replaced when a test shows the duel again. It must not be used once another
    // scene has been shown.
    OnLineFightingScene* duel = nullptr;
    Outbox outbox;
};

TEST_F(DuelFight, TheDuelKeepsItsQuestionsWhenANewChallengeIsCachedAndDropsItsOwnEntryWhenItGoes) {
    const std::string first = duel->getRound().current()->id;
    Service* service = Service::shareService();
    // Swaps the cached challenge under the running duel. A duel that still read its questions from
    // the cache would now lose its place or its list; this one has to go on to question 2 of 10.
    service->removeResponseFromStack("GameMultiAnswerNotify");
    service->pushResponseToStack("GameMultiAnswerNotify", challenge(3));
    // A question settles when both sides have answered. The rival's 0 seconds count at once, and
    // the 1.3 s afterwards cover the pause before the next question.
    duel->checkAnswer(0, 1);
    rivalAnswers(1, 0);
    seconds(1.3f);
    ASSERT_NE(duel->getRound().current(), nullptr);
    EXPECT_NE(duel->getRound().current()->id, first);
    EXPECT_EQ(duel->getRound().questionIndex(), 2);
    const Question* second = QuestionManager::shareQuestionManager()->findQuestionById(duel->getRound().current()->id);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(duel->getRound().questionCount(), 10);

    show(SCENE_MAIN_TOWER);
    frames(2);
    // The entry is looked up by name, so leaving the duel also clears the challenge that was
    // swapped in above.
    EXPECT_EQ(service->findResponseInStack("GameMultiAnswerNotify"), nullptr);
}

TEST_F(DuelFight, TenAnswersEndTheDuelWhichWaitsOnTheLastQuestionForItsResult) {
    for (int i = 0; i < 10; ++i) {
        // questionIndex counts from 1, hence i + 1. Checking it on each pass shows that one pair
        // of answers moves the duel on by exactly one question.
        ASSERT_EQ(duel->getRound().questionIndex(), i + 1);
        duel->checkAnswer(0, 1);
        rivalAnswers(2, 0);
        seconds(1.3f);
    }
    ASSERT_EQ(outbox.answers(), 10);
    EXPECT_EQ(outbox.sent.back().substr(outbox.sent.back().size() - 2), " 1") << "the tenth carries the end flag";
    // Index 8 is the ninth answer, the last one that must not carry the end flag.
    EXPECT_EQ(outbox.sent[8].substr(outbox.sent[8].size() - 2), " 0");
    EXPECT_EQ(duel->getRound().current(), nullptr);
    EXPECT_EQ(currentId(), SCENE_ONLINE_FIGHTING);
    auto* result = new GameMultiResultNotify();
    result->result = -1;
    duel->onResult(*result);
    seconds(3.5f);
    ASSERT_NE(duel->getResultLayer(), nullptr);
    EXPECT_EQ(duel->getResultLayer()->getParent(), duel);
    EXPECT_EQ(duel->getResultLayer()->getZOrder(), OnLineFightingScene::kResultZOrder);
    EXPECT_EQ(currentId(), SCENE_ONLINE_FIGHTING) << "the duel waits under its result";
}

// A picture question stands its panels in a row centred under the question, whatever their
// number, and marks the choice on the panel's own button.
TEST_F(DuelFight, PictureOptionsStandCentredAndTheChoiceIsMarkedOnTheirButton) {
    const QuestionManager* bank = QuestionManager::shareQuestionManager();
    const Question* picture = nullptr;
    for (int i = 0; i < bank->getQuestionCount() && picture == nullptr; ++i) {
        const Question* q = bank->questionAt(i);
        if (q != nullptr && q->kind == Question::kPictureKind && !q->answer(4).empty())
            picture = q;
    }
    ASSERT_NE(picture, nullptr);
    // Picks an option that is certainly wrong and is also on screen: 1 and 2 both appear in the
    // four-option and the three-option order. The order with one option has no such choice, so
    // there the single answer is taken, right or wrong.
    const int wrong = picture->rightAnswer == 1 ? 2 : 1;
    for (const std::vector<int>& order : {std::vector<int>{1, 2, 3, 4}, std::vector<int>{3, 1, 2}, std::vector<int>{2}}) {
        SCOPED_TRACE(order.size());
        auto* notify = new GameMultiAnswerNotify();
        notify->rivalName = "小红";
        auto* q2 = new Question2();
        q2->questionId = picture->id;
        q2->answerOrder = order;
        notify->questions.push_back(q2);
        Service::shareService()->removeResponseFromStack("GameMultiAnswerNotify");
        Service::shareService()->pushResponseToStack("GameMultiAnswerNotify", notify);
        duel = dynamic_cast<OnLineFightingScene*>(show(SCENE_ONLINE_FIGHTING));
        ASSERT_NE(duel, nullptr);
        // Each pass shows a new scene, which knows nothing of the outbox given to the one before.
        duel->setOutbox(&outbox);
        const int n = static_cast<int>(order.size());
        KPComponent* first = option("APanel");
        // Turns the number of options into the name of the last panel: 3 options give index 2, so
        // "CPanel". With one option it is "APanel" again, and first and last are the same panel.
        KPComponent* last = option((std::string(1, "ABCD"[n - 1]) + "Panel").c_str());
        ASSERT_TRUE(first != nullptr && last != nullptr);
        EXPECT_TRUE(last->isVisible());
        const float left = first->getPosition().x;
        const float right = last->getPosition().x + last->getContentSize().width;
        EXPECT_NEAR((left + right) / 2.f, 480.f, 1.f) << "the row's middle in the 960-wide frame";
        EXPECT_FALSE(option("DButton")->isVisible());

        const int chosen = n == 1 ? order[0] : wrong;
        // The number is the bank's answer number, not a place in the row: with the order {2} the
        // one visible panel holds answer 2. The expected state below relies on this, since it
        // compares the same number with the bank's right answer.
        KPComponent* panel = duel->findKPButtonByIndex(chosen, true);
        ASSERT_NE(panel, nullptr);
        duel->checkAnswer(0, chosen);
        KPComponent* frame = panel->getComponentByName("b");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->isEnabled(), chosen == picture->rightAnswer) << "a wrong choice greys its button";
    }
}

TEST_F(DuelFight, ATapOnTheIceBreaksItOnceAndSwallowsTouchesUntilItIsGone) {
    hitBy("67");
    seconds(0.5f);  // the snowball's flight
    EffectBingBaoLayer* ice = duel->getIce();
    ASSERT_NE(ice, nullptr);
    tap(480, 320);
    EXPECT_EQ(outbox.count("cancel 67"), 1);
    // The ice is already breaking here, yet it must still hold back touches; if this one passed
    // through, it would be sent as an answer.
    tap(300, 230);  // an option under the ice
    EXPECT_EQ(outbox.answers(), 0) << "the ice swallows every touch";
    seconds(3.5f);  // four break frames, then the last one fades
    EXPECT_EQ(duel->getIce(), nullptr);
    // Runs well past the time at which untouched ice would end by itself, to show that the timed
    // end stays silent after a tap has cancelled it.
    seconds(15.f);
    EXPECT_EQ(outbox.count("cancel 67"), 1) << "no second cancel at the end of its lifetime";
}

TEST_F(DuelFight, IceTouchedBesideItselfStaysUntilItsLifetimeEndsAndCancelsOnce) {
    hitBy("67");
    seconds(0.5f);
    ASSERT_NE(duel->getIce(), nullptr);
    // The first touch decides: having landed beside the ice, it also takes the effect away from
    // the later tap in the middle, which would otherwise break it. At 5.5 s after the hit the ice
    // still stands, and by 16.5 s it has ended by itself with its one cancel.
    tap(20, 20);
    tap(480, 320);
    seconds(5.f);
    EXPECT_NE(duel->getIce(), nullptr);
    EXPECT_EQ(outbox.count("cancel 67"), 0);
    seconds(11.f);
    EXPECT_EQ(duel->getIce(), nullptr);
    EXPECT_EQ(outbox.count("cancel 67"), 1);
}

TEST_F(DuelFight, TheInkStaysAfterTheFirstTouchPassesWipedSpotsAndCancelsWhenItGoes) {
    hitBy("68");
    seconds(1.0f);  // the splash
    EraserSprite* ink = duel->getInk();
    ASSERT_NE(ink, nullptr);
    const engine::Vec2 at = ink->getPosition();
    tap(at.x, at.y);
    EXPECT_EQ(outbox.count("cancel 68"), 0) << "the first touch cancels nothing";
    EXPECT_EQ(ink->dabCount(), 1u);
    tap(at.x, at.y);
    EXPECT_EQ(ink->dabCount(), 1u) << "a wiped spot lets the touch through";
    seconds(14.f);
    EXPECT_EQ(outbox.count("cancel 68"), 0);
    seconds(1.f);  // fifteen seconds after the splash landed
    EXPECT_EQ(outbox.count("cancel 68"), 1);
    // The cancel is sent when the ink's time is up, before the picture has left the screen. This
    // wait lets it disappear and shows that its removal sends nothing more.
    seconds(1.5f);
    EXPECT_EQ(duel->getInk(), nullptr);
    EXPECT_EQ(outbox.count("cancel 68"), 1);
}

TEST_F(DuelFight, TheResultEndsEveryEffectAndTheDuel) {
    hitBy("67");
    seconds(0.5f);
    hitBy("68");
    seconds(1.0f);
    ASSERT_NE(duel->getIce(), nullptr);
    ASSERT_NE(duel->getInk(), nullptr);
    // Results are made on the heap, unlike the stack notices in rivalAnswers and hitBy, because
    // the service's cache takes this very object: the lookup below gives back the same pointer.
    auto* result = new GameMultiResultNotify();
    result->result = 1;
    duel->onResult(*result);  // the cache keeps the body
    EXPECT_EQ(duel->getIce(), nullptr);
    EXPECT_EQ(duel->getInk(), nullptr);
    EXPECT_EQ(Service::shareService()->findResponseInStack("GameMultiResultNotify"), result);
    duel->checkAnswer(0, 1);
    seconds(1.f);
    EXPECT_EQ(outbox.answers(), 0) << "nothing is answered after the result";
}

TEST_F(DuelFight, AThrowWaitsForTheServersAgreementBeforeItsCooldown) {
    auto* snow = dynamic_cast<KPButton*>(option("snowballButton"));
    ASSERT_NE(snow, nullptr);
    duel->getUILayer()->fireReleasedByName("snowballButton");
    EXPECT_EQ(outbox.count("use 67"), 1);
    EXPECT_TRUE(snow->isEnabled()) << "no cooldown before the reply";
    GameEvents::fire(GameEvents::LoadClose{});  // a 2001 answered the use instead
    duel->getUILayer()->fireReleasedByName("snowballButton");
    EXPECT_EQ(outbox.count("use 67"), 2);
    // This is the server's consent. It starts the cooldown, which disables the button and refuses
    // the other throw as well.
    GameEvents::fire(GameEvents::UseItem{"67"});
    EXPECT_FALSE(snow->isEnabled());
    duel->getUILayer()->fireReleasedByName("cuttlefishButton");
    EXPECT_EQ(outbox.count("use 68"), 0) << "the cooldown is shared";
    // The shared cooldown lasts 20 s; the extra 0.2 s keeps the check clear of the exact boundary.
    seconds(20.2f);
    EXPECT_TRUE(snow->isEnabled());
}

TEST_F(DuelFight, ALateFlowerReplyHidesNothingOfTheNextQuestion) {
    duel->getUILayer()->fireReleasedByName("flowerButton");
    ASSERT_EQ(outbox.count("use 35"), 1);
    duel->checkAnswer(0, 1);
    rivalAnswers(1, 0);
    seconds(1.3f);
    ASSERT_EQ(duel->getRound().questionIndex(), 2);
    // The event as fired here names just the item, not the question it was asked on. The duel has
    // to remember that the flower was used on question 1 and ignore the reply now that question 2
    // is showing.
    GameEvents::fire(GameEvents::UseItem{"35"});
    int shown = 0;
    for (const char* name : {"AButton", "Button", "CButton", "DButton"}) shown += option(name)->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    // On time, the flower hides one wrong option.
    duel->getUILayer()->fireReleasedByName("flowerButton");
    GameEvents::fire(GameEvents::UseItem{"35"});
    shown = 0;
    for (const char* name : {"AButton", "Button", "CButton", "DButton"}) shown += option(name)->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 3);
}

TEST_F(DuelFight, ASecondLineForASideWithinItsBubbleIsDropped) {
    duel->speakTip(0, true, 1);
    ASSERT_TRUE(duel->isMyTipShowing()) << "role type 1 has idle lines";
    // Both lines are asked for at the same moment, so the second finds the bubble taken. The times
    // below are measured from the first: 3.9 s is inside its 4 s, 4.1 s is past them.
    duel->speakTip(2, true, 1);
    seconds(3.9f);
    EXPECT_TRUE(duel->isMyTipShowing());
    seconds(0.2f);
    EXPECT_FALSE(duel->isMyTipShowing()) << "a bubble shows for 4 s";
    duel->speakTip(0, false, 99);
    EXPECT_FALSE(duel->isFighterTipShowing()) << "a role type without lines says nothing";
}

TEST_F(DuelFight, ADragWipesADabEveryTenPointsAndKnownSquaresGrowNoMore) {
    EraserSprite* ink = EraserSprite::create("msmy000_33.png", true, 1);
    ASSERT_NE(ink, nullptr);
    ink->setPosition(engine::Vec2(480.f, 320.f));
    duel->addChild(ink, OnLineFightingScene::kEffectZOrder);
    frames(1);
    EXPECT_FALSE(ink->getEraserOk()) << "an untouched picture is not wiped";
    // The drag covers 35 points, from 400 to 435. Whole steps of ten give dabs at 410, 420 and
    // 430, and the press and the release add one at either end, which makes five.
    down(400.f, 320.f);
    move(435.f, 320.f);
    up(435.f, 320.f);
    EXPECT_EQ(ink->dabCount(), 5u) << "one at the start, at 10, 20 and 30 points, and one at the end";
    EXPECT_EQ(ink->erasedSquares().size(), 1u) << "every later dab lay inside the first square";
    down(700.f, 320.f);
    up(700.f, 320.f);
    EXPECT_EQ(ink->erasedSquares().size(), 2u);
    // The press at 700 was the sixth dab, and lifting the finger on the same spot added none, so
    // this press brings the seventh.
    down(1500.f, 320.f);  // outside the picture: still caught and dabbed
    EXPECT_EQ(ink->dabCount(), 7u);
    up(1500.f, 320.f);
}

TEST_F(DuelFight, TheServersDuelMessagesReachTheScreenThroughTheService) {
    // Sends a message down the path a real one takes: the service picks the handler by the number
    // in the head, and the body is a heap object handed over with the call. Nothing below calls
    // the duel's handlers directly.
    auto deliver = [](int number, IMsgBody* body) { Service::shareService()->excute(new Head(0, number, 1, 0), body); };
    auto* hit = new GameMultiUseItemNotify();
    hit->itemId = "67";
    deliver(GameMultiUseItemNotify::kNumber, hit);
    seconds(0.5f);
    EXPECT_NE(duel->getIce(), nullptr);
    auto* rival = new GameMultiPushNotify();
    rival->result = 0;
    auto* a = new QuestionAnswer();
    a->questionId = duel->getRound().current()->id;
    a->answerNo = 1;
    // Half a second has already been played on this question, so a time of 0 lies in the past and
    // the answer is revealed without waiting for a frame.
    a->seconds = 0;
    rival->answer.reset(a);
    deliver(GameMultiPushNotify::kNumber, rival);
    EXPECT_NE(duel->getRound().revealedForCurrent(), nullptr);
    auto* result = new GameMultiResultNotify();
    deliver(GameMultiResultNotify::kNumber, result);
    EXPECT_TRUE(duel->getRound().finished());
    EXPECT_EQ(duel->getIce(), nullptr);
    EXPECT_NE(Service::shareService()->findResponseInStack("GameMultiResultNotify"), nullptr);
}

TEST_F(DuelFight, ABubbleDrawsItsLineFromTheGamesGeneratorWithoutSeedingItAgain) {
    PublicMethod::seedRandom(11);
    // This is a copy of the generator, not a reference to it. It takes the same single draw by
    // hand after the bubble has spoken; equal states then prove that the bubble drew exactly once
    // and did not seed the generator anew.
    std::mt19937 expected = PublicMethod::randomEngine();
    const int lines = static_cast<int>(DateTemplate::shareDateTemplate()->findLanguageqpTemplateByType(1, 0).size());
    // With a single line the range would be 0 to 0, which need not draw at all, and comparing the
    // two generators would prove nothing.
    ASSERT_GT(lines, 1);
    duel->speakTip(0, true, 1);
    std::uniform_int_distribution<int>(0, lines - 1)(expected);
    EXPECT_TRUE(expected == PublicMethod::randomEngine()) << "one draw, from where the generator stood";
}

}  // namespace
