// The duel's rules without a screen: scoring, the rival's replay, the end of a duel, the items'
// counters and cooldown and the speech-bubble schedule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FreshGame.h"
#include "data/DateTemplate.h"
#include "data/DzJfTemplate.h"
#include "data/QuestionTemplate.h"
#include "engine/base/AutoreleasePool.h"
#include "net/messages/DuelMessages.h"
#include "scenes/DuelRound.h"
#include "scenes/QuestionManager.h"

namespace {

// One call made on the link, filled by position, so the order of the fields must match the braces
// in Recorder. Fields that a kind of call does not use stay zero or empty.
struct Sent {
    std::string what;  // "answer", "marker", "cancel", "use"
    int isEnd = 0;
    std::string id;
    int answerNo = 0;
    int type = 0;
    int seconds = 0;
};

// Takes the place of the server link and keeps the calls as typed records in the order they were
// made. Tests count them by kind or look into a single one, and clear the list before starting a
// further round whose calls they want to count alone.
class Recorder : public DuelLink {
public:
    void sendAnswer(int isEnd, const std::string& id, int answerNo, int type, int seconds) override {
        sent.push_back({"answer", isEnd, id, answerNo, type, seconds});
    }
    void sendSettlement() override { sent.push_back({"marker", 1, "", 0, 0, 0}); }
    void sendCancel(const std::string& id) override { sent.push_back({"cancel", 0, id, 0, 0, 0}); }
    // The item's slot is stored in answerNo, as a use has no answer number.
    void sendUseItem(const std::string& id, int slot) override { sent.push_back({"use", 0, id, slot, 0, 0}); }
    int count(const std::string& what) const {
        int n = 0;
        for (const Sent& s : sent) n += s.what == what ? 1 : 0;
        return n;
    }
    std::vector<Sent> sent;
};

// Every question's right answer is 2.
QuestionTemplate* question(const std::string& id) {
    auto* row = new QuestionTemplate();
    row->id = id;
    row->text = "题" + id;
    row->answer1 = "甲";
    row->answer2 = "乙";
    row->answer3 = "丙";
    row->answer4 = "丁";
    row->rightAnswer = 2;
    return row;
}

// A row of the score table: a right answer with at least min whole seconds left earns score,
// unless a row with a higher limit also fits. The rows set up below give 100 from 15 s, 80 from 10
// s, 60 from 5 s and 40 down to 0 s.
DzJfTemplate* step(const char* id, int min, int score) {
    auto* row = new DzJfTemplate();
    row->id = id;
    row->minSecondsLeft = min;
    row->score = score;
    return row;
}

// Builds a small bank, q1 to q12, and the score table, then plays rounds on them by hand: start
// opens a duel, run moves its time, rival makes the other side's answers, and link shows what
// would have gone to the server.
class DuelRoundTest : public FreshGameTest {
protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        DateTemplate* store = DateTemplate::shareDateTemplate();
        store->pushIExcelBean("DzJfTemplate", step("1", 15, 100));
        store->pushIExcelBean("DzJfTemplate", step("2", 10, 80));
        store->pushIExcelBean("DzJfTemplate", step("3", 5, 60));
        store->pushIExcelBean("DzJfTemplate", step("4", 0, 40));
        for (int i = 1; i <= 12; ++i) rows.emplace_back(question("q" + std::to_string(i)));
        std::vector<QuestionTemplate*> raw;
        for (auto& r : rows) raw.push_back(r.get());
        bank.initFrom(raw);
    }
    void TearDown() override {
        // The round goes first, before the shared state it draws its scores from is reset.
        round.reset();
        engine::AutoreleasePool::getInstance()->clear();
        resetGame();
    }
    // A duel over these question ids (options 1 to 4 in order); the notify is gone afterwards.
    DuelRound& start(const std::vector<std::string>& ids, std::vector<int> order = {1, 2, 3, 4}) {
        auto notify = std::make_unique<GameMultiAnswerNotify>();
        for (const std::string& id : ids) {
            auto* q = new Question2();
            q->questionId = id;
            q->questionType = 7;
            q->answerOrder = order;
            notify->questions.push_back(q);
        }
        // Replacing the round destroys the one before it, so a reference returned by an earlier
        // start must not be used after this.
        round = std::make_unique<DuelRound>(notify.get(), link, &bank);
        // Freed before the first question starts: a round that kept pointers into the challenge
        // would fail in nearly any test here.
        notify.reset();
        round->startNextQuestion();
        return *round;
    }
    static std::vector<std::string> ids(int n) {
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i) out.push_back("q" + std::to_string(i));
        return out;
    }
    // Ticks in 0.02 s steps for this long; returns the events of every step or-ed together.
    int run(float seconds, DuelRound* r = nullptr) {
        // Without an explicit round this drives the newest one, which is why the tests can call
        // run right after a second start.
        DuelRound& d = r != nullptr ? *r : *round;
        int events = 0;
        // The number of steps is rounded to the nearest: 20.1 s makes 1005 steps, and 0.04 s makes
        // 2.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            // Both functions must be given the time. tick reports the events; a test that calls
            // tick alone moves the player's clock but leaves the rival's replay where it was.
            events |= d.tick(0.02f);
            d.replayTick(0.02f);
        }
        return events;
    }
    static QuestionAnswer rival(const std::string& id, int answerNo, int seconds) {
        QuestionAnswer a;
        a.questionId = id;
        a.answerNo = answerNo;
        a.seconds = seconds;
        return a;
    }

    // Owns the templates. It stands before bank because members are destroyed in reverse order, so
    // the templates outlive the bank that was filled with pointers to them.
    std::vector<std::unique_ptr<QuestionTemplate>> rows;
    QuestionManager bank;
    Recorder link;
    std::unique_ptr<DuelRound> round;
};

TEST_F(DuelRoundTest, ARightAnswerScoresByTheWholeSecondsLeftAndReportsTheWholeSecondsUsed) {
    struct Case {
        float at;
        int answer, score, seconds;
    };
    // Whole seconds decide, not fractions. At 5.5 s five are used and 15 are left, which still
    // earns 100; at 6.1 s six are used and 14 are left, which earns 80. The last case is a wrong
    // answer: it scores 0 but is still reported with its time.
    for (const Case& c : std::vector<Case>{{4.9f, 2, 100, 4},
                                           {5.5f, 2, 100, 5},
                                           {6.1f, 2, 80, 6},
                                           {12.5f, 2, 60, 12},
                                           {19.5f, 2, 40, 19},
                                           {1.5f, 3, 0, 1}}) {
        link.sent.clear();
        DuelRound& d = start(ids(10));
        run(c.at);
        ASSERT_TRUE(d.answer(c.answer));
        EXPECT_EQ(d.myScore(), c.score) << c.at;
        ASSERT_EQ(link.count("answer"), 1);
        EXPECT_EQ(link.sent[0].seconds, c.seconds) << c.at;
        EXPECT_EQ(link.sent[0].answerNo, c.answer);
        EXPECT_EQ(link.sent[0].type, 7);
        EXPECT_FALSE(d.answer(2)) << "a second answer to the same question";
    }
}

TEST_F(DuelRoundTest, TheClockRunningOutSendsMinusOneWithTwentySecondsAndScoresNothing) {
    DuelRound& d = start(ids(10));
    const int events = run(20.1f);
    EXPECT_TRUE(events & DuelRound::kTimeOut);
    ASSERT_EQ(link.count("answer"), 1);
    EXPECT_EQ(link.sent[0].answerNo, -1);
    EXPECT_GE(link.sent[0].seconds, 20);
    EXPECT_EQ(d.myScore(), 0);
}

TEST_F(DuelRoundTest, TheWarningStartsOnceFewerThanElevenSecondsAreLeft) {
    DuelRound& d = start(ids(10));
    // After 9 s exactly 11 are left, which is not yet fewer than 11. Two more steps leave 10.96
    // and set off the warning. The later runs bring the clock to 13.9 s and then 14.1 s, either
    // side of the 6 s mark for the glow.
    EXPECT_FALSE(run(9.0f) & DuelRound::kWarningTick);
    EXPECT_TRUE(run(0.04f) & DuelRound::kWarningTick);
    EXPECT_FALSE(run(0.96f) & DuelRound::kWarningTick) << "plays once until an answer re-arms it";
    EXPECT_FALSE(run(3.9f) & DuelRound::kRivalGlow);
    EXPECT_TRUE(run(0.2f) & DuelRound::kRivalGlow) << "the rival's glow starts below 6 s left";
    (void)d;
}

TEST_F(DuelRoundTest, TheEndFlagMarksTheLastQuestionOfTheListAndEveryAnswerAfterTheRivalLeft) {
    // Two lengths are tried because the end flag must follow the list received, not a fixed count
    // of ten.
    for (int n : {10, 3}) {
        link.sent.clear();
        DuelRound& d = start(ids(n));
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(d.answer(2));
            // The temporary answer is destroyed at the end of this statement, so rivalPush has to
            // copy what it needs. The result 0 brings an answer just as 1 does elsewhere, while -1
            // means that the rival has left.
            d.rivalPush(0, std::make_unique<QuestionAnswer>(rival(d.current()->id, 2, 0)).get());
            EXPECT_TRUE(d.tick(0.02f) & DuelRound::kSettled);
            EXPECT_EQ(d.next(), i + 1 < n);
        }
        ASSERT_EQ(link.count("answer"), n);
        for (int i = 0; i < n; ++i) EXPECT_EQ(link.sent[i].isEnd, i == n - 1 ? 1 : 0) << n << " " << i;
        EXPECT_EQ(d.current(), nullptr) << "after the last question nothing can be answered";
        EXPECT_FALSE(d.answer(2));
    }
    link.sent.clear();
    DuelRound& d = start(ids(10));
    // With the rival gone there is nobody to wait for, so even the answer to the first of ten
    // questions closes the duel.
    EXPECT_TRUE(d.rivalPush(-1, nullptr));
    d.answer(2);
    EXPECT_EQ(link.sent.back().isEnd, 1);
    EXPECT_EQ(link.count("marker"), 0) << "the marker goes only for an answer given before the rival left";
}

TEST_F(DuelRoundTest, ARivalAnswerIsRevealedAndScoredWhenThePlayersClockReachesItsTime) {
    DuelRound& d = start(ids(10));
    run(3.0f);
    QuestionAnswer at12 = rival("q1", 2, 12);
    d.rivalPush(1, &at12);
    EXPECT_EQ(d.pendingCount(), 1u);
    // Brings the player's clock to 11.9 s, just short of the rival's 12. The next 0.2 s pass it,
    // and with 8 whole seconds left the right answer earns 60.
    run(8.9f);
    EXPECT_EQ(d.revealedForCurrent(), nullptr);
    EXPECT_EQ(d.rivalScore(), 0);
    const int events = run(0.2f);
    EXPECT_TRUE(events & DuelRound::kRivalScored);
    EXPECT_FALSE(events & DuelRound::kSettled) << "the rival's choice waits for the player's answer";
    EXPECT_EQ(d.rivalScore(), 60);
    EXPECT_TRUE(d.rivalRight());
    d.answer(1);
    EXPECT_TRUE(d.tick(0.02f) & DuelRound::kSettled);
    EXPECT_EQ(d.rivalScore(), 60) << "scored once";

    // Within 0.1 s of the player's clock an answer counts at once; an early answer for the next
    // question waits its full seconds from that question's start.
    DuelRound& e = start(ids(10));
    run(5.0f);
    QuestionAnswer now = rival("q1", 2, 5);
    QuestionAnswer next = rival("q2", 2, 2);
    // The clock stands at 5 s, the very time of this answer, so it is revealed inside the call.
    // The one for q2 is pushed at the same moment but has to wait for its own question.
    e.rivalPush(1, &now);
    e.rivalPush(1, &next);
    EXPECT_NE(e.revealedForCurrent(), nullptr);
    e.answer(2);
    e.tick(0.02f);
    ASSERT_TRUE(e.next());
    run(1.9f);
    EXPECT_EQ(e.revealedForCurrent(), nullptr);
    run(0.2f);
    EXPECT_NE(e.revealedForCurrent(), nullptr);
}

TEST_F(DuelRoundTest, BrokenRivalNoticesAreDroppedWithoutHoldingUpTheDuel) {
    DuelRound& d = start(ids(10));
    EXPECT_FALSE(d.rivalPush(0, nullptr)) << "a notice without its answer";
    EXPECT_EQ(d.pendingCount(), 0u);
    QuestionAnswer unknown = rival("nowhere", 2, 9);
    d.rivalPush(1, &unknown);
    EXPECT_EQ(d.pendingCount(), 0u);
    QuestionAnswer other = rival("q1", 2, 3);
    d.rivalPush(7, &other);
    EXPECT_EQ(d.pendingCount(), 0u) << "an unknown result is ignored";

    // A late answer for a question already gone never blocks the current question's answer.
    QuestionAnswer q1 = rival("q1", 2, 15);
    // The clock is still near 0, so an answer timed at 15 s stays pending. It is left there on
    // purpose, to be in the way when the duel moves on to q2.
    d.rivalPush(1, &q1);
    d.answer(2);
    run(0.5f);
    QuestionAnswer q1again = rival("q1", 2, 16);
    d.rivalPush(1, &q1again);
    round->next();  // as if settled: the player moves on
    QuestionAnswer q2 = rival("q2", 1, 2);
    d.rivalPush(1, &q2);
    run(2.2f);
    ASSERT_NE(d.revealedForCurrent(), nullptr);
    EXPECT_EQ(d.revealedForCurrent()->questionId, "q2");
    EXPECT_EQ(d.pendingCount(), 0u);

    // Seconds far beyond the question's clock would hold the reveal, and with it the question,
    // for ever: the rival's time counts at most the 20 s a question lasts.
    DuelRound& e = start(ids(10));
    QuestionAnswer huge = rival("q1", 2, 2000000000);
    e.rivalPush(1, &huge);
    run(1.0f);
    e.answer(2);
    // Together with the second already played this reaches 20.5 s. The rival's time is cut to 20,
    // which leaves 0 seconds and falls on the lowest row of the table, 40.
    EXPECT_TRUE(run(19.5f) & DuelRound::kSettled);
    EXPECT_EQ(e.rivalScore(), 40) << "scored as an answer at the end of the clock";
}

TEST_F(DuelRoundTest, AQuestionAskedTwiceKeepsEachRivalAnswerWithItsOwnTurn) {
    // q1 comes first and third: the rival is right the first time and wrong the second.
    DuelRound& d = start({"q1", "q2", "q1"});
    QuestionAnswer first = rival("q1", 2, 3);
    // Answers carry just a question id, so the round hands them to the turns of that id in the
    // order they arrive: the first q1 belongs to turn 1, the second to turn 3.
    d.rivalPush(1, &first);
    run(3.1f);
    d.answer(2);
    EXPECT_TRUE(d.tick(0.02f) & DuelRound::kSettled);
    EXPECT_EQ(d.rivalScore(), 100);
    ASSERT_TRUE(d.next());
    QuestionAnswer second = rival("q2", 2, 1);
    d.rivalPush(1, &second);
    run(1.2f);
    d.answer(2);
    EXPECT_TRUE(d.tick(0.02f) & DuelRound::kSettled);
    EXPECT_EQ(d.rivalScore(), 200);

    // The rival is already on the third question (q1 again) while this one settles: its answer
    // waits for that question and its full seconds, and the first answer counts for nothing there.
    QuestionAnswer third = rival("q1", 1, 4);
    d.rivalPush(1, &third);
    EXPECT_EQ(d.pendingCount(), 1u);
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.current()->id, "q1");
    EXPECT_EQ(d.revealedForCurrent(), nullptr) << "the first turn's answer is not this turn's";
    d.answer(2);
    // The third turn has a clock of its own: 3.8 s is short of the rival's 4, and the 0.4 s after
    // it pass them. The player's early answer alone does not settle the question.
    EXPECT_FALSE(run(3.8f) & DuelRound::kSettled);
    EXPECT_EQ(d.rivalScore(), 200);
    EXPECT_TRUE(run(0.4f) & DuelRound::kSettled);
    ASSERT_NE(d.revealedForCurrent(), nullptr);
    EXPECT_EQ(d.revealedForCurrent()->answerNo, 1);
    EXPECT_FALSE(d.rivalRight());
    EXPECT_EQ(d.rivalScore(), 200) << "the wrong second answer scores nothing";

    // A fourth answer for q1 has no turn left to belong to.
    QuestionAnswer extra = rival("q1", 2, 0);
    d.rivalPush(1, &extra);
    EXPECT_EQ(d.pendingCount(), 0u);
    EXPECT_EQ(d.rivalScore(), 200);
}

TEST_F(DuelRoundTest, TheRivalLeavingAfterTheAnswerSendsTheSettlementMarkerOnce) {
    DuelRound& d = start(ids(10));
    d.answer(2);
    EXPECT_TRUE(d.rivalPush(-1, nullptr));
    // The notice may arrive twice. It is accepted again, but the marker must not be repeated. The
    // marker is needed at all because the player's answer had already gone out without the end
    // flag.
    EXPECT_TRUE(d.rivalPush(-1, nullptr));
    EXPECT_EQ(link.count("marker"), 1);
    EXPECT_FALSE(d.rivalOnline());
}

TEST_F(DuelRoundTest, TheDuelCopiesItsQuestionsAndKeepsFourOptions) {
    DuelRound& d = start({"q1", "q2"}, {4, 3, 2, 1, 6, 5});
    ASSERT_NE(d.current(), nullptr);
    EXPECT_EQ(d.current()->id, "q1");
    // Options beyond the fourth are cut off, and the first four keep the order in which they were
    // received.
    EXPECT_EQ(d.current()->order, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(d.questionCount(), 2);
}

TEST_F(DuelRoundTest, AQuestionTheBankLacksIsAnsweredMinusOneAtOnce) {
    DuelRound& d = start({"missing", "q2"});
    // The answer goes out while start opens the question, before any tick. Otherwise the player
    // would face a question that cannot be shown until the clock ran out. The entry stays current,
    // but there is no bank question behind it.
    ASSERT_EQ(link.count("answer"), 1);
    EXPECT_EQ(link.sent[0].id, "missing");
    EXPECT_EQ(link.sent[0].answerNo, -1);
    EXPECT_EQ(link.sent[0].seconds, 0);
    EXPECT_TRUE(d.answered());
    EXPECT_EQ(d.currentQuestion(), nullptr);
}

TEST_F(DuelRoundTest, ScoreBarsScaleToTheDuelsHighestScoreAndClamp) {
    DuelRound& d = start(ids(10));
    EXPECT_EQ(d.scorePercent(0), 0);
    // The full bar is the number of questions times the best score of 100. Ten questions make
    // 1000, so 500 is half; the duel of two below is full at 200.
    EXPECT_EQ(d.scorePercent(500), 50);
    EXPECT_EQ(d.scorePercent(1000), 100);
    EXPECT_EQ(d.scorePercent(4000), 100);
    EXPECT_EQ(d.scorePercent(-40), 0);
    DuelRound& shortDuel = start(ids(2));
    EXPECT_EQ(shortDuel.scorePercent(200), 100);
}

TEST_F(DuelRoundTest, AResultThatNeverComesLetsThePlayerLeaveOnce) {
    DuelRound& d = start(ids(1));
    d.answer(2);
    // The wait begins with the answer to the last question and lasts 30 s: nothing at 29 s, the
    // event by 30.1 s, and no repeat in the 5 s after that.
    EXPECT_FALSE(run(29.0f) & DuelRound::kResultLost);
    EXPECT_TRUE(run(1.1f) & DuelRound::kResultLost);
    EXPECT_FALSE(run(5.0f) & DuelRound::kResultLost);
    DuelRound& e = start(ids(1));
    e.answer(2);
    run(10.0f);
    e.result();
    EXPECT_FALSE(run(30.0f) & DuelRound::kResultLost) << "the result came";

    // A challenge without questions has nothing to answer: the wait for the result starts at once.
    link.sent.clear();
    DuelRound& none = start({});
    EXPECT_EQ(none.current(), nullptr);
    EXPECT_FALSE(run(29.0f) & DuelRound::kResultLost);
    EXPECT_TRUE(run(1.1f) & DuelRound::kResultLost);
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(DuelRoundTest, TheFlowerCountsThreeUsesADuelAndALateReplyHidesNothingOfTheNextQuestion) {
    DuelRound& d = start(ids(10));
    bool tooMany = false;
    // The arguments are the options still shown and the flower's slot, where -1 means that none is
    // owned. tooMany is set when the limit is the reason for a refusal, so the caller can tell
    // that case from the others.
    EXPECT_FALSE(d.flowerTap(1, 4, tooMany)) << "one option shown: nothing to hide";
    EXPECT_EQ(d.flowerTaps(), 0);
    EXPECT_TRUE(d.flowerTap(4, 4, tooMany));
    EXPECT_FALSE(d.flowerTap(4, 4, tooMany)) << "the reply is pending";
    EXPECT_TRUE(d.flowerAnswered("35"));
    EXPECT_FALSE(d.flowerTap(4, -1, tooMany)) << "no flower owned";
    EXPECT_FALSE(tooMany);
    EXPECT_TRUE(d.flowerTap(4, 4, tooMany));
    // The question ends before the reply.
    d.answer(2);
    d.rivalPush(0, std::make_unique<QuestionAnswer>(rival("q1", 2, 0)).get());
    d.tick(0.02f);
    d.next();
    // The flower was asked for on q1 and the duel is now on q2, so the reply must not hide an
    // option.
    EXPECT_FALSE(d.flowerAnswered("35"));
    EXPECT_FALSE(d.flowerTap(4, 4, tooMany));
    EXPECT_TRUE(tooMany) << "the fourth counted tap";
    // Two uses went out although the limit has been reached: a tap can count without sending
    // anything.
    EXPECT_EQ(link.count("use"), 2);
}

TEST_F(DuelRoundTest, ThrowsWaitForTheReplyAndShareOneTwentySecondCooldown) {
    DuelRound& d = start(ids(10));
    ASSERT_TRUE(d.throwItem("67", 3));
    EXPECT_FALSE(d.isCding()) << "no cooldown before the server agreed";
    EXPECT_FALSE(d.throwItem("68", 4)) << "one throw waits at a time";
    // An empty id is the server's refusal. throwAnswered returns the id of the item whose throw
    // may be played, or an empty string when nothing should happen.
    EXPECT_EQ(d.throwAnswered(""), "");
    EXPECT_FALSE(d.isCding()) << "a refusal leaves no cooldown";
    ASSERT_TRUE(d.throwItem("67", 3));
    d.clearPending();  // a 2001 came instead of the reply
    // The reply comes after the pending throw was dropped, so it matches nothing: no throw is
    // played and no cooldown starts.
    EXPECT_EQ(d.throwAnswered("67"), "");
    ASSERT_TRUE(d.throwItem("67", 3));
    EXPECT_EQ(d.throwAnswered("67"), "67");
    EXPECT_TRUE(d.isCding());
    EXPECT_FALSE(d.throwItem("68", 4)) << "the cuttlefish shares the cooldown";
    bool ended = false;
    // 995 steps make 19.9 s and the ten after them reach 20.1 s, so the cooldown has to end
    // between the two checks.
    for (int i = 0; i < 995; ++i) ended |= d.cooldownTick(0.02f);
    EXPECT_FALSE(ended);
    for (int i = 0; i < 10; ++i) ended |= d.cooldownTick(0.02f);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(d.throwItem("68", 4));
    // Four throws were accepted. The refused ones, during a pending throw and during the cooldown,
    // sent nothing.
    EXPECT_EQ(link.count("use"), 4);

    // The result came while the server still weighed a throw: nothing plays over the result.
    DuelRound& e = start(ids(10));
    ASSERT_TRUE(e.throwItem("68", 4));
    e.result();
    EXPECT_EQ(e.throwAnswered("68"), "");
    EXPECT_FALSE(e.isCding());
}

TEST_F(DuelRoundTest, AnEffectsCancelNamesItAndGoesOnce) {
    DuelRound& d = start(ids(10));
    d.effectShown("67");
    d.cancelEffect("67");
    d.cancelEffect("67");
    // The cuttlefish was never shown in this round, so there is nothing of it to cancel.
    d.cancelEffect("68");
    ASSERT_EQ(link.count("cancel"), 1);
    EXPECT_EQ(link.sent.back().id, "67");
}

TEST_F(DuelRoundTest, BubblesComeOnTheirScheduleAndFitTheMoment) {
    DuelRound& d = start(ids(10));
    std::vector<std::pair<int, int>> mine, theirs;  // (whole seconds, kind)
    // 900 steps are 18 s, which stops before the 20 s clock runs out and would answer the
    // question. The player's bubbles come every 5 s and the rival's 2 s after them; from 15 s on
    // the kind changes from 0 to 1.
    for (int i = 0; i < 900; ++i) {
        const int events = d.tick(0.02f);
        const int at = static_cast<int>(d.elapsed() + 0.5f);
        if (events & DuelRound::kMyBubble)
            mine.emplace_back(at, d.myBubbleKind);
        if (events & DuelRound::kRivalBubble)
            theirs.emplace_back(at, d.rivalBubbleKind);
    }
    EXPECT_EQ(mine, (std::vector<std::pair<int, int>>{{5, 0}, {10, 0}, {15, 1}}));
    EXPECT_EQ(theirs, (std::vector<std::pair<int, int>>{{7, 0}, {12, 0}, {17, 1}}));
    d.answer(3);
    QuestionAnswer right = rival("q1", 2, 0);
    mine.clear();
    theirs.clear();
    d.rivalPush(1, &right);
    // Settles at once: the bubble clock stands still until the next question.
    EXPECT_TRUE(d.tick(0.02f) & DuelRound::kSettled);
    // The player's next bubble would be due around 20 s, which these 2 s would reach if the bubble
    // clock were still running.
    EXPECT_EQ(run(2.0f) & (DuelRound::kMyBubble | DuelRound::kRivalBubble), 0);

    DuelRound& e = start(ids(10));
    run(4.0f);
    e.answer(1);
    // The rival has not answered, so the question is not settled and the bubble clock runs on. The
    // bubble due at 5 s comes at its usual time, but its kind now follows the wrong answer.
    EXPECT_TRUE(run(1.1f) & DuelRound::kMyBubble);
    EXPECT_EQ(e.myBubbleKind, 3) << "after a wrong answer";
}

}  // namespace
