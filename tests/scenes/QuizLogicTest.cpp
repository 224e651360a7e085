/*
 * Exercises the rules of a quiz game without a screen: which questions a bank offers, how a round
 * times, settles and scores them, when items act, and how a score becomes stars and a guest's
 * saved record. The tests build a Bank from throwaway rows, put mode and tollgate into the shared
 * GameInfo and then drive an AnswerRound by hand with nextQuestion, setStopped, tick and answer.
 * The round writes its counts, score and answers back into GameInfo, where the tests read them. So
 * the order matters: fresh game, tollgate rows, startGame, and only then the round.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FreshGame.h"
#include "app/EventManager.h"
#include "app/GameInfo.h"
#include "app/KPEventObj.h"
#include "app/PublicMethod.h"
#include "app/UserDataManager.h"
#include "data/DateTemplate.h"
#include "data/QuestionTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefArray.h"
#include "engine/platform/FileUtils.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/TollgateMessages.h"
#include "scenes/AnswerRound.h"
#include "scenes/Question.h"
#include "scenes/QuestionManager.h"
#include "scenes/QuizRules.h"
#include "service/Service.h"
#include "service/TollgateManager.h"

namespace {

// Tollgate rows of their own, with ids and grades far from the game's tables.
constexpr int kBig = 91;        // grade 91, 5 questions, 10 / -2 points, stars at 60/80/100 %
constexpr int kSmallBank = 92;  // grade 92, 3 questions a game: more than its bank holds
// This tollgate has a row, but with a question count of 0. That is a different case from tollgate
// 77 further down, which has no row.
constexpr int kNoQuestions = 93;
// Equal to kBig on purpose, so two rows share the grade: a challenge game scores by row 91 (10 /
// -2), a free game by row 96 (7 / -3).
constexpr int kFreeGrade = 91;

// Makes a row on the heap for the store; nothing here deletes it. The wrong score is a signed
// number that is added, so a penalty is passed as -2. The star limits are the same for all rows,
// which lets the star test work from 5 x 10 points alone.
SingleAnswerTemplate* tollgate(const std::string& id, int grade, int count, int right, int wrong,
                               int freeRight) {
    auto* row = new SingleAnswerTemplate();
    row->id = id;
    row->questionLevel = grade;
    row->questionCount = count;
    row->oneStarPercent = 60;
    row->twoStarPercent = 80;
    row->threeStarPercent = 100;
    row->rightScore = right;
    row->wrongScore = wrong;
    row->freeRightScore = freeRight;
    return row;
}

// The shared store keeps rows for the whole process, so they go in once.
// Into the fresh store of each test.
void addTollgateRows() {
    DateTemplate* store = DateTemplate::shareDateTemplate();
    // Goes in before "96", which has to stay the last row of grade 91 for the free scoring to be
    // told apart from the challenge scoring.
    store->pushIExcelBean("SingleAnswerTemplate", tollgate("91", kBig, 5, 10, -2, 4));
    store->pushIExcelBean("SingleAnswerTemplate", tollgate("92", kSmallBank, 3, 10, 0, 0));
    store->pushIExcelBean("SingleAnswerTemplate", tollgate("93", 93, 0, 10, 0, 0));
    // The free mode scores a grade by its last row: this one, not "91".
    store->pushIExcelBean("SingleAnswerTemplate", tollgate("96", kBig, 5, 1, -3, 7));
}

// Short form of a question for brace lists, in the order id, grade, type, right answer, answers.
// Grade and type are both plain ints next to each other, so a swap compiles without a word. The
// right answer counts from 1.
struct Row {
    std::string id;
    int grade;
    int type;
    int right;
    std::vector<std::string> answers;
};

// Turns the short form into a template row. Text and explanation are made from the id, so they
// differ between rows with different ids.
std::unique_ptr<QuestionTemplate> makeRow(const Row& r) {
    auto row = std::make_unique<QuestionTemplate>();
    row->id = r.id;
    row->text = "问题 " + r.id;
    row->questionType = r.type;
    std::string* slots[] = {&row->answer1, &row->answer2, &row->answer3,
                            &row->answer4, &row->answer5, &row->answer6};
    // The position in the list decides the answer number, and an empty string keeps its place:
    // {"x", "y", "", "z"} puts "z" in answer4, not answer3. Answers past the sixth are dropped,
    // and slots past the end of a short list stay as they were made.
    for (std::size_t i = 0; i < r.answers.size() && i < 6; ++i) *slots[i] = r.answers[i];
    row->rightAnswer = r.right;
    row->level = r.grade;
    row->explanation = "解析 " + r.id;
    return row;
}

// A question manager together with the rows it was built from. The manager is given bare pointers,
// so the rows are held here for as long as the bank exists.
class Bank {
public:
    explicit Bank(const std::vector<Row>& rows) {
        std::vector<QuestionTemplate*> pointers;
        for (const Row& r : rows) {
            owned.push_back(makeRow(r));
            // The pointer stays good while the vector grows, because growing moves the unique_ptr
            // and not the row it points to.
            pointers.push_back(owned.back().get());
        }
        manager.initFrom(pointers);
    }
    // Public so that tests can query it directly and also build it again from other rows.
    QuestionManager manager;

private:
    std::vector<std::unique_ptr<QuestionTemplate>> owned;
};

// Exactly as many answers as a question shows at most, so no draw leaves one out.
const std::vector<std::string> kFour = {"a", "b", "c", "d"};

// Makes rows named prefix1 to prefixN, all of type 1 with answer 1 right. The tests lean on this:
// answer(1) is right and 2 or 3 is wrong, whichever question comes up.
std::vector<Row> gradeBank(int grade, int count, const std::string& prefix) {
    std::vector<Row> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({prefix + std::to_string(i), grade, 1, 1, kFour});
    return rows;
}

// Keeps order and duplicates, so a comparison also checks the order in which the bank returned its
// questions.
std::vector<std::string> ids(const std::vector<Question*>& questions) {
    std::vector<std::string> out;
    for (const Question* q : questions) out.push_back(q->id);
    return out;
}

// Reads the answer numbers in the order they would be shown. The result is a copy and stays usable
// after the pool has released the options themselves.
std::vector<int> numbers(engine::RefArray* options) {
    std::vector<int> out;
    for (engine::Ref* o : *options) out.push_back(static_cast<AnswerObj*>(o)->number);
    return out;
}

// Records the toasts fired on the event bus.
class ToastCatcher : public engine::Ref {
public:
    ToastCatcher() {
        EventManager::shareEventManager()->registerEvent("TIP_INFO_EVENT", this,
                                                         ENGINE_CALLFUNC_O(ToastCatcher::onTip));
    }
    // The catcher lives on the test's stack, so it has to leave the bus before it goes; a later
    // toast would otherwise be delivered to a dead object.
    ~ToastCatcher() override { EventManager::shareEventManager()->unregisterEvent(this); }
    void onTip(engine::Ref* object) { texts.push_back(static_cast<KPEventObj*>(object)->value); }
    std::vector<std::string> texts;
};

// Fills the bag the way the server's message would, with slots numbered from 1 in the order of the
// item ids. An empty map makes an empty bag.
void putInBag(const std::map<std::string, int>& counts) {
    auto* bag = new ItemsInfoNotify();
    int slot = 0;
    for (const auto& entry : counts) {
        auto* item = new ItemInfo();
        item->templateId = entry.first;
        item->count = entry.second;
        item->slot = ++slot;
        bag->items.push_back(item);
    }
    // The earlier bag is taken off first, so a second call replaces the counts instead of adding
    // another message beside them.
    Service::shareService()->removeResponseFromStack("ItemsInfoNotify");
    Service::shareService()->pushResponseToStack("ItemsInfoNotify", bag);
}

// Base of the tests here: a fresh game, the tollgate rows above and a fixed random seed.
class QuizTest : public FreshGameTest {
protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        // Has to follow the base SetUp, which provides the fresh store these rows go into.
        addTollgateRows();
        // A fixed seed gives the same draws in each run, so the checks on random order and
        // frequency do not come and go.
        PublicMethod::seedRandom(1234);
    }
    // No frame loop runs in these tests, so autoreleased objects such as drawn options wait until
    // the pool is emptied by hand.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }

    // Only writes the shared GameInfo; it resets no counts. Call it before making the AnswerRound.
    // The small tollgate is set to 1 each time, so a test that wants another sets it afterwards.
    static void startGame(int mode, int big) {
        GameInfo* info = GameInfo::shareGameInfo();
        info->singleMode = mode;
        info->bigTollgate = big;
        info->smallTollgate = 1;
    }
    // The settled questions as (id, chosen answer) pairs in settle order, with -1 for a time-out.
    // Ids rather than pointers make them easy to compare with a list written by hand.
    static std::vector<std::pair<std::string, int>> answered() {
        std::vector<std::pair<std::string, int>> out;
        for (const AnsweredQuestion& a : GameInfo::shareGameInfo()->answeredQuestions)
            out.emplace_back(a.question->id, a.chosenAnswer);
        return out;
    }
};

// --- options ------------------------------------------------------------------------------

TEST_F(QuizTest, OptionsShowEveryAnswerUpToFourAndFourOfFiveOrSix) {
    struct Case {
        std::vector<std::string> answers;
        int right;
        std::set<int> always;    // shown in every draw
        std::set<int> sometimes; // each shown in some draws and dropped in others
    };
    // With five or six answers, the right one and the lowest-numbered wrong one are in every draw
    // and two more come from the rest. Right answer 3 of five fixes 1 and 3 and leaves two places
    // for 2, 4 and 5; right answer 1 of six fixes 1 and 2.
    const std::vector<Case> cases = {
        {{"x", "y"}, 2, {1, 2}, {}},
        {{"x", "y", "", "z"}, 1, {1, 2, 4}, {}},
        {kFour, 4, {1, 2, 3, 4}, {}},
        {{"1", "2", "3", "4", "5"}, 3, {1, 3}, {2, 4, 5}},
        {{"1", "2", "3", "4", "5", "6"}, 1, {1, 2}, {3, 4, 5, 6}},
        {{"1", "2", "3", "4", "5", "6"}, 6, {1, 6}, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        Bank bank({{"q", 1, 1, c.right, c.answers}});
        Question* q = bank.manager.findQuestionById("q");
        ASSERT_NE(q, nullptr);
        // Two answers give 2 + 0 = 2 options; five give 2 + 3 = 5, cut down to 4.
        const std::size_t expected = std::min<std::size_t>(c.always.size() + c.sometimes.size(), 4);
        std::map<int, int> seen;
        std::set<std::vector<int>> orders;
        // So many draws make it practically impossible for an answer that is drawn at random to
        // turn up in none or in all of them.
        for (int draw = 0; draw < 300; ++draw) {
            engine::RefArray* options = q->getRandomAnswer();
            const std::vector<int> shown = numbers(options);
            ASSERT_EQ(shown.size(), expected) << "right " << c.right;
            for (engine::Ref* o : *options) {
                auto* option = static_cast<AnswerObj*>(o);
                // An option has to keep the number of its own slot after the shuffle, because a
                // choice is settled by number and not by place on the screen.
                EXPECT_EQ(option->text, q->answer(option->number));
            }
            for (int n : shown) ++seen[n];
            orders.insert(shown);
            // Frees the options of this draw, so it has to come after their last use; the numbers
            // in shown are a copy.
            engine::AutoreleasePool::getInstance()->clear();
        }
        for (int n : c.always) EXPECT_EQ(seen[n], 300) << "answer " << n << " of right " << c.right;
        for (int n : c.sometimes) {
            EXPECT_GT(seen[n], 0) << "answer " << n;
            EXPECT_LT(seen[n], 300) << "answer " << n;
        }
        // A number outside both sets would add a key here, for instance 3 for the empty third
        // answer of the second case.
        EXPECT_EQ(seen.size(), c.always.size() + c.sometimes.size());
        EXPECT_GT(orders.size(), 1u) << "options come in a random order";
    }
}

// --- selection ----------------------------------------------------------------------------

TEST_F(QuizTest, SelectionFiltersByTypeAndGradeAndExcludesAskedIds) {
    Bank bank({{"a", 3, 1, 1, kFour},
               {"b", 3, 2, 1, kFour},
               {"c", 4, 1, 1, kFour},
               {"d", 3, 1, 1, kFour},
               {"a", 3, 2, 1, kFour}});  // the same id again
    std::vector<Question*> used;
    // Type -1 means any type. Both rows with id "a" come back, in bank order.
    EXPECT_EQ(ids(bank.manager.findQuestionsByType(-1, 3, used)),
              (std::vector<std::string>{"a", "b", "d", "a"}));
    EXPECT_EQ(ids(bank.manager.findQuestionsByType(1, 3, used)), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(ids(bank.manager.findQuestionsByType(1, used)), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(ids(bank.manager.findQuestionsByType(2)), (std::vector<std::string>{"b", "a"}));

    // Asking either "a" excludes both rows with that id.
    used.push_back(bank.manager.questionAt(4));
    EXPECT_EQ(ids(bank.manager.findQuestionsByType(-1, 3, used)), (std::vector<std::string>{"b", "d"}));
    // A search that finds something leaves the asked list alone; only an exhausted grade empties
    // it.
    EXPECT_EQ(used.size(), 1u);
    // A question of another bank (the duel looks its own up) excludes by its id too.
    Bank other({{"d", 9, 1, 1, kFour}});
    used.push_back(other.manager.questionAt(0));
    EXPECT_EQ(ids(bank.manager.findQuestionsByType(-1, 3, used)), (std::vector<std::string>{"b"}));
    // Of two rows with the same id the first one is found, and an unknown id gives null.
    EXPECT_EQ(bank.manager.findQuestionById("a"), bank.manager.questionAt(0));
    EXPECT_EQ(bank.manager.findQuestionById("zz"), nullptr);
}

// A grade asks its own questions only, never a lower or higher one's; a bank built again forgets
// the groups of the one before; answers are numbered 1 to 6 and nothing else answers.
TEST_F(QuizTest, SelectionTakesOnlyTheAskedGradeAndARebuiltBankForgetsTheOldGroups) {
    Bank bank({{"low", 2, 1, 1, kFour}, {"mid1", 3, 1, 1, kFour}, {"high", 4, 1, 1, kFour}, {"mid2", 3, 1, 1, kFour}});
    const struct {
        int grade;
        std::vector<std::string> ids;
    } cases[] = {{2, {"low"}}, {3, {"mid1", "mid2"}}, {4, {"high"}}, {5, {}}};
    for (const auto& c : cases) {
        // A list of its own for each case, so nothing is excluded and nothing can be recycled.
        // Grade 5 therefore gives an empty result.
        std::vector<Question*> used;
        EXPECT_EQ(ids(bank.manager.findQuestionsByType(-1, c.grade, used)), c.ids) << c.grade;
    }
    // Every grade-3 question asked: the asked ones come back, not the grade-2 one.
    std::vector<Question*> used = {bank.manager.findQuestionById("mid1"), bank.manager.findQuestionById("mid2")};
    EXPECT_EQ(ids(bank.manager.findQuestionsByType(-1, 3, used)), (std::vector<std::string>{"mid1", "mid2"}));

    // Built again from other rows (a new package): the old ids and groups are gone.
    std::vector<std::unique_ptr<QuestionTemplate>> rows;
    std::vector<QuestionTemplate*> pointers;
    // "mid1" is in both the old and the new rows, which shows that an id may come back after a
    // rebuild and is then found among the new ones.
    for (const Row& r : std::vector<Row>{{"new1", 3, 1, 1, kFour}, {"mid1", 3, 1, 1, kFour}, {"new2", 3, 1, 1, kFour}}) {
        rows.push_back(makeRow(r));
        pointers.push_back(rows.back().get());
    }
    bank.manager.initFrom(pointers);
    // Three and not seven: the new rows replace the four old ones instead of joining them.
    EXPECT_EQ(bank.manager.getQuestionCount(), 3);
    EXPECT_EQ(bank.manager.findQuestionById("low"), nullptr);
    // Looked up again after the rebuild, because questions fetched before it belong to the old
    // bank.
    used = {bank.manager.findQuestionById("new1")};
    EXPECT_EQ(ids(bank.manager.findQuestionsByType(-1, 3, used)), (std::vector<std::string>{"mid1", "new2"}));
    used = {bank.manager.findQuestionById("mid1"), bank.manager.findQuestionById("new2")};
    EXPECT_EQ(ids(bank.manager.findQuestionsByType(-1, 3, used)), (std::vector<std::string>{"new1"}));
    // A list with entries could be handed back as recycled questions. Emptied, it leaves a grade
    // without rows nothing to return.
    used.clear();
    EXPECT_TRUE(ids(bank.manager.findQuestionsByType(-1, 2, used)).empty());

    // Answer numbers outside 1 to 6 name no answer.
    Bank six({{"s", 3, 1, 6, {"a1", "a2", "a3", "a4", "a5", "a6"}}});
    Question* q = six.manager.questionAt(0);
    // An unknown number gives the same empty string as an empty slot, so callers need no range
    // check of their own.
    for (int n : {-1, 0, 7, 100}) EXPECT_EQ(q->answer(n), "") << n;
    EXPECT_EQ(q->answer(1), "a1");
    EXPECT_EQ(q->answer(6), "a6");
}

TEST_F(QuizTest, AnExhaustedGradeRecyclesTheWholeAskedList) {
    Bank bank({{"g3a", 3, 1, 1, kFour}, {"g3b", 3, 1, 1, kFour}, {"g5", 5, 1, 1, kFour}});
    // The order differs from the bank's on purpose. Getting g5, g3b, g3a back shows that the asked
    // list itself is returned, while the next search, with the list now empty, gives g3a, g3b in
    // bank order.
    std::vector<Question*> used = {bank.manager.findQuestionById("g5"), bank.manager.findQuestionById("g3b"),
                                   bank.manager.findQuestionById("g3a")};
    // Everything of grade 3 is asked: the asked list comes back whole, other grades included.
    EXPECT_EQ(ids(bank.manager.findQuestionsByType(-1, 3, used)),
              (std::vector<std::string>{"g5", "g3b", "g3a"}));
    EXPECT_TRUE(used.empty());
    EXPECT_EQ(ids(bank.manager.findQuestionsByType(-1, 3, used)), (std::vector<std::string>{"g3a", "g3b"}));

    // A manager that was never given rows answers with nothing instead of failing.
    QuestionManager empty;
    std::vector<Question*> none;
    EXPECT_TRUE(empty.findQuestionsByType(-1, 3, none).empty());
    EXPECT_EQ(empty.getQuestionCount(), 0);
}

TEST_F(QuizTest, GamesAskNoQuestionTwiceUntilTheGradeIsUsedUp) {
    // Twelve rows for ten questions, so the grade does not run out and no recycling hides a
    // repeat.
    Bank bank(gradeBank(kBig, 12, "q"));
    std::set<std::string> asked;
    // Two games of five: ten different questions of the tollgate's grade.
    for (int game = 0; game < 2; ++game) {
        startGame(AnswerRound::kChallenge, kBig);
        // The new round clears its counts but not the asked list in GameInfo, which is what keeps
        // the second game from repeating the first.
        AnswerRound round(&bank.manager);
        while (!round.isOver()) {
            Question* q = round.nextQuestion(false);
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(q->grade, kBig);
            EXPECT_TRUE(asked.insert(q->id).second) << q->id << " asked twice";
            round.answer(1);
        }
    }
    // Recycling would have emptied the list, so a full ten also shows that it did not happen.
    EXPECT_EQ(GameInfo::shareGameInfo()->askedQuestions.size(), 10u);
}

// --- one game -----------------------------------------------------------------------------

// Every game starts from nothing: the counts of the game before, the clock of the question before
// and misses below zero carry over into none of it.
TEST_F(QuizTest, ARoundStartsFromItsOwnBeginning) {
    Bank bank(gradeBank(kBig, 20, "q"));
    GameInfo* info = GameInfo::shareGameInfo();
    startGame(AnswerRound::kChallenge, kBig);
    {
        AnswerRound first(&bank.manager);
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(first.nextQuestion(false), nullptr);
            first.answer(first.current()->rightAnswer);
        }
        ASSERT_EQ(info->rightCount, 3);
    }
    startGame(AnswerRound::kFree, kFreeGrade);
    AnswerRound second(&bank.manager);
    // Read before any question is asked, so it is making the round that resets the shared counts;
    // startGame alone does not.
    EXPECT_EQ(info->rightCount, 0);
    EXPECT_EQ(info->wrongCount, 0);
    EXPECT_EQ(second.misses(), 0);
    EXPECT_EQ(second.points(), 0);

    const int wrongOf1 = 2;  // every row's right answer is 1
    // Right answers at 0 misses must not build up credit. If the first right answer took the count
    // to -1, the wrong one after it would show 0 instead of 1.
    const struct {
        int answer;
        int misses;
    } steps[] = {{1, 0}, {wrongOf1, 1}, {1, 0}, {1, 0}, {wrongOf1, 1}, {wrongOf1, 2}, {1, 1}};
    int rights = 0;
    for (const auto& step : steps) {
        ASSERT_NE(second.nextQuestion(false), nullptr);
        // Each question's clock starts full, whatever the last one used.
        second.setStopped(false);
        // nextQuestion leaves the clock stopped and full, so it has to be started before tick
        // takes time off it.
        EXPECT_FLOAT_EQ(second.remaining(false), 20.f);
        second.tick(7.5f, false);
        EXPECT_FLOAT_EQ(second.remaining(false), 12.5f);
        second.answer(step.answer);
        rights += step.answer == 1;
        EXPECT_EQ(second.misses(), step.misses);
    }
    EXPECT_EQ(info->rightCount, rights);
    // Steps 1, 3, 4 and 7 are the right ones. The fixed number guards against a mistake in the
    // running sum above.
    EXPECT_EQ(info->rightCount, 4);
}

TEST_F(QuizTest, AChallengeGameScoresAndRecordsEachSettledQuestionInOrder) {
    Bank bank(gradeBank(kBig, 8, "q"));
    startGame(AnswerRound::kChallenge, kBig);
    AnswerRound round(&bank.manager);
    ASSERT_TRUE(round.playable());
    EXPECT_EQ(round.questionsPerGame(), 5);

    std::vector<std::pair<std::string, int>> expected;
    const int plan[] = {1, 2, 0, 1, 3};  // 0: left to run out
    for (int choice : plan) {
        EXPECT_FALSE(round.isOver());
        Question* q = round.nextQuestion(false);
        ASSERT_NE(q, nullptr);
        round.setStopped(false);
        if (choice == 0) {
            // 20 - 10.5 leaves 9.5 seconds, which gives the warning; 9.6 more goes past zero and
            // gives the time-out. One tick reports one thing, hence the two steps.
            EXPECT_EQ(round.tick(10.5f, false), AnswerRound::Tick::kWarning);
            EXPECT_EQ(round.tick(9.6f, false), AnswerRound::Tick::kTimeOut);
            expected.emplace_back(q->id, -1);
        } else {
            EXPECT_EQ(round.answer(choice), choice == 1 ? AnswerRound::Settled::kRight
                                                        : AnswerRound::Settled::kWrong);
            expected.emplace_back(q->id, choice);
        }
    }
    EXPECT_TRUE(round.isOver());
    GameInfo* info = GameInfo::shareGameInfo();
    EXPECT_EQ(info->rightCount, 2);
    // The time-out counts as wrong together with the choices 2 and 3, although it costs no points.
    EXPECT_EQ(info->wrongCount, 3);
    // 2 x 10 for the right ones, 2 x -2 for the wrong ones, nothing for the time-out.
    EXPECT_EQ(info->roundScore, 16);
    EXPECT_EQ(answered(), expected);

    // The records are handed over to the caller, who has to delete them.
    std::vector<QuestionAnswer*> records = round.finishAnswers();
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i]->questionId, expected[i].first);
        EXPECT_EQ(records[i]->answerNo, expected[i].second);
        EXPECT_EQ(records[i]->questionType, 1);
        delete records[i];
    }
}

TEST_F(QuizTest, AQuestionIsSettledOnceWhateverComesAfter) {
    Bank bank(gradeBank(kBig, 8, "q"));
    startGame(AnswerRound::kChallenge, kBig);
    AnswerRound round(&bank.manager);

    // Answered, then the clock restarted under it (a continue during the settle second, or a
    // refused revive) and left to run out: no second entry, no extra miss, the answer stays.
    round.nextQuestion(false);
    round.setStopped(false);
    EXPECT_EQ(round.answer(2), AnswerRound::Settled::kWrong);
    round.setStopped(false);
    EXPECT_EQ(round.tick(25.f, false), AnswerRound::Tick::kNone);
    EXPECT_EQ(round.answer(1), AnswerRound::Settled::kNone);

    // Timed out, then tapped and ticked again.
    round.nextQuestion(false);
    round.setStopped(false);
    // One tick over the whole time reports the time-out at once, with no warning before it.
    EXPECT_EQ(round.tick(20.f, false), AnswerRound::Tick::kTimeOut);
    EXPECT_EQ(round.answer(1), AnswerRound::Settled::kNone);
    round.setStopped(false);
    EXPECT_EQ(round.tick(25.f, false), AnswerRound::Tick::kNone);

    GameInfo* info = GameInfo::shareGameInfo();
    ASSERT_EQ(answered().size(), 2u);
    EXPECT_EQ(answered()[0].second, 2);
    EXPECT_EQ(answered()[1].second, -1);
    EXPECT_EQ(info->askedQuestions.size(), 2u);
    EXPECT_EQ(info->wrongCount, 2);
    // Misses are counted in a challenge game too, though there they do not end it; a time-out is
    // one as well.
    EXPECT_EQ(round.misses(), 2);
    EXPECT_EQ(info->roundScore, -2);
}

TEST_F(QuizTest, TheClockStopsPausesAndReArmsItsWarning) {
    Bank bank(gradeBank(kBig, 8, "q"));
    startGame(AnswerRound::kChallenge, kBig);
    AnswerRound round(&bank.manager);
    round.nextQuestion(false);
    // nextQuestion hands out a question with its clock standing, so even 30 seconds change nothing
    // until setStopped(false).
    EXPECT_EQ(round.tick(30.f, false), AnswerRound::Tick::kNone) << "a stopped clock does not run";
    round.setStopped(false);
    EXPECT_EQ(QuizRules::shownSeconds(round.remaining(false)), 20);
    EXPECT_EQ(round.tick(0.02f, false), AnswerRound::Tick::kNone);
    // Shown seconds are rounded down: 19.98 left already shows 19.
    EXPECT_EQ(QuizRules::shownSeconds(round.remaining(false)), 19);
    // 19.98 - 11 leaves 8.98 seconds.
    EXPECT_EQ(round.tick(11.f, false), AnswerRound::Tick::kWarning);
    EXPECT_EQ(round.tick(1.f, false), AnswerRound::Tick::kNone) << "the warning sounds once";
    round.setStopped(true);  // pause
    round.setStopped(false);
    EXPECT_EQ(round.tick(0.02f, false), AnswerRound::Tick::kWarning) << "stopping re-arms it";
    round.restartClock();  // the hourglass
    EXPECT_EQ(QuizRules::shownSeconds(round.remaining(false)), 20);
    EXPECT_EQ(round.tick(0.5f, false), AnswerRound::Tick::kNone);
    // A tutorial holds the clock at 20 seconds.
    EXPECT_EQ(round.tick(100.f, true), AnswerRound::Tick::kNone);
    // The 100 seconds of the tutorial tick neither timed the question out nor settled it.
    EXPECT_FALSE(round.isSettled());
}

TEST_F(QuizTest, ARecycledQuestionKeepsTheAnswerOfEachAsking) {
    // Three questions a game from a bank of two: the third is an earlier one come back.
    Bank bank(gradeBank(kSmallBank, 2, "r"));
    startGame(AnswerRound::kChallenge, kSmallBank);
    AnswerRound round(&bank.manager);
    std::vector<Question*> shown;
    const int choices[] = {2, 3, 1};
    for (int choice : choices) {
        // The first two askings use up the grade, so the third call gets a question from the
        // recycled list.
        shown.push_back(round.nextQuestion(false));
        ASSERT_NE(shown.back(), nullptr);
        round.answer(choice);
    }
    EXPECT_TRUE(round.isOver());
    const Question* again = shown[2];
    ASSERT_TRUE(again == shown[0] || again == shown[1]);
    // What was chosen when this question came up the first time: 2 if it was the first one shown,
    // 3 if it was the second.
    const int first = again == shown[0] ? 2 : 3;
    const auto entries = answered();
    ASSERT_EQ(entries.size(), 3u);
    // The choice belongs to the asking and not to the question, so the later answer 1 must not
    // overwrite the earlier 2 or 3.
    EXPECT_EQ(entries[again == shown[0] ? 0 : 1].second, first);
    EXPECT_EQ(entries[2].second, 1);
    std::vector<QuestionAnswer*> records = round.finishAnswers();
    EXPECT_EQ(records[0]->answerNo, 2);
    EXPECT_EQ(records[1]->answerNo, 3);
    EXPECT_EQ(records[2]->answerNo, 1);
    for (QuestionAnswer* r : records) delete r;
}

TEST_F(QuizTest, GamesWithNothingToAskEndInsteadOfFailing) {
    struct Case {
        const char* what;
        int mode;
        int big;
        std::vector<Row> rows;
    };
    // Each case takes away one thing: the tollgate's row, its question count, the questions of its
    // grade, or the whole bank. The first two still have questions in the bank, so it is the
    // tollgate that leaves nothing to ask.
    const std::vector<Case> cases = {
        {"no tollgate row", AnswerRound::kChallenge, 77, gradeBank(kBig, 3, "q")},
        {"a row without questions", AnswerRound::kChallenge, kNoQuestions, gradeBank(93, 3, "q")},
        {"an empty grade with nothing asked", AnswerRound::kChallenge, kBig, gradeBank(5, 3, "q")},
        {"an empty bank", AnswerRound::kFree, kBig, {}},
    };
    for (const Case& c : cases) {
        // Has to come before startGame, whose settings would otherwise be lost with the old game.
        resetGame();
        Bank bank(c.rows);
        startGame(c.mode, c.big);
        AnswerRound round(&bank.manager);
        EXPECT_EQ(round.nextQuestion(false), nullptr) << c.what;
        EXPECT_EQ(round.answer(1), AnswerRound::Settled::kNone) << c.what;
        EXPECT_EQ(round.tick(30.f, false), AnswerRound::Tick::kNone) << c.what;
        // Each case starts a fresh game, so its state is asked for after the reset.
        EXPECT_TRUE(GameInfo::shareGameInfo()->answeredQuestions.empty()) << c.what;
    }
}

TEST_F(QuizTest, TheTutorialAsksItsOwnTwoQuestionsWhenTheBankHasThem) {
    std::vector<Row> rows = gradeBank(kBig, 5, "q");
    // Grade 1, so the ordinary choice for a grade 91 tollgate would not offer it. When it does
    // appear, it was picked by its id.
    rows.push_back({"questions_10000051", 1, 1, 2, {"first", "second", "third", "fourth"}});
    Bank bank(rows);
    startGame(AnswerRound::kChallenge, kBig);
    AnswerRound round(&bank.manager);
    // The first tutorial question is missing: an ordinary one stands in for it.
    Question* first = round.nextQuestion(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->grade, kBig);
    round.answer(1);
    Question* second = round.nextQuestion(true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, "questions_10000051");
    const std::vector<std::pair<int, std::string>> shown = round.options(true);
    // In the tutorial only the first two answers are offered, in the row's own order and not
    // shuffled. The right answer here is 2, so it is among them.
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{1, "first"}, {2, "second"}}));
}

TEST_F(QuizTest, AFreeGameEndsWhenThreeMissesStand) {
    Bank bank(gradeBank(kFreeGrade, 10, "f"));
    // The tollgate is 0 because a free game takes its scoring from the grade of the question.
    startGame(AnswerRound::kFree, 0);
    AnswerRound round(&bank.manager);
    // wrong, right, wrong, wrong, wrong: the right one takes a miss away.
    const int plan[] = {2, 1, 2, 2, 2};
    // Four wrong answers are needed for three standing misses, because the right one in between
    // cancelled the first.
    const int missesAfter[] = {1, 0, 1, 2, 3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(round.isOver()) << "after answer " << i;
        ASSERT_NE(round.nextQuestion(false), nullptr);
        round.answer(plan[i]);
        EXPECT_EQ(round.misses(), missesAfter[i]);
    }
    EXPECT_TRUE(round.isOver());
    // The free mode scores by the last row of the question's grade: 7 right, -3 wrong.
    EXPECT_EQ(GameInfo::shareGameInfo()->roundScore, 7 - 4 * 3);
    round.revived();
    // Checks only that the game can go on after a revive, not how many misses are left standing.
    EXPECT_FALSE(round.isOver());
}

// --- items --------------------------------------------------------------------------------

TEST_F(QuizTest, ItemsAreLimitedToThreePressesAGameWithAToast) {
    Bank bank(gradeBank(kBig, 8, "q"));
    startGame(AnswerRound::kChallenge, kBig);
    // Five flowers, so that the limit of three stops the presses and not an empty bag.
    putInBag({{QuizRules::kFlowerId, 5}, {QuizRules::kHourglassId, 1}});
    ToastCatcher toasts;
    AnswerRound round(&bank.manager);
    round.nextQuestion(false);
    round.setStopped(false);

    using P = AnswerRound::ItemPress;
    EXPECT_EQ(round.pressItem(QuizRules::kFlowerId, false), P::kIgnored) << "one option left";
    // An ignored press is not counted, so tapping a useless flower costs no use.
    EXPECT_EQ(round.flowerPresses(), 0);
    for (int use = 1; use <= 3; ++use) {
        EXPECT_EQ(round.pressItem(QuizRules::kFlowerId, true), P::kSent) << use;
        // While a request is out, further presses are ignored and not counted; itemArrived opens
        // the way again.
        EXPECT_EQ(round.pressItem(QuizRules::kFlowerId, true), P::kIgnored) << "one on its way";
        EXPECT_TRUE(round.itemArrived(QuizRules::kFlowerId));
    }
    EXPECT_TRUE(toasts.texts.empty());
    EXPECT_EQ(round.pressItem(QuizRules::kFlowerId, true), P::kLimitReached);
    EXPECT_EQ(toasts.texts, (std::vector<std::string>{"每局只能使用3次"}));
    EXPECT_FALSE(round.itemOnItsWay());

    // The hourglass counts on its own; a press that finds none in the bag still counts.
    EXPECT_EQ(round.pressItem(QuizRules::kHourglassId, true), P::kSent);
    EXPECT_TRUE(round.itemArrived(QuizRules::kHourglassId));
    putInBag({});
    EXPECT_EQ(round.pressItem(QuizRules::kHourglassId, true), P::kNotInBag);
    EXPECT_EQ(round.pressItem(QuizRules::kHourglassId, true), P::kNotInBag);
    EXPECT_EQ(round.pressItem(QuizRules::kHourglassId, true), P::kLimitReached);
    // One sent, two that found nothing and one refused at the limit: all but ignored presses are
    // counted.
    EXPECT_EQ(round.hourglassPresses(), 4);
}

TEST_F(QuizTest, ItemsNeverActOnASettledOrALaterQuestion) {
    Bank bank(gradeBank(kBig, 8, "q"));
    startGame(AnswerRound::kChallenge, kBig);
    putInBag({{QuizRules::kFlowerId, 5}, {QuizRules::kHourglassId, 5}});
    AnswerRound round(&bank.manager);
    using P = AnswerRound::ItemPress;

    round.nextQuestion(false);
    round.answer(1);
    EXPECT_EQ(round.pressItem(QuizRules::kHourglassId, true), P::kIgnored) << "settled question";
    EXPECT_EQ(round.hourglassPresses(), 0);

    // Sent on the second question, answered before the reply, which comes on the third.
    round.nextQuestion(false);
    round.setStopped(false);
    EXPECT_EQ(round.pressItem(QuizRules::kHourglassId, true), P::kSent);
    round.answer(2);
    // The late reply has no effect on the question, but it does end the wait, so the flower press
    // on the next question can be sent.
    EXPECT_FALSE(round.itemArrived(QuizRules::kHourglassId)) << "its question is settled";
    round.nextQuestion(false);
    EXPECT_EQ(round.pressItem(QuizRules::kFlowerId, true), P::kSent);
    round.answer(2);
    round.nextQuestion(false);
    EXPECT_FALSE(round.itemArrived(QuizRules::kFlowerId)) << "a later question";
    // A refusal clears the way for the next press and acts on nothing.
    EXPECT_EQ(round.pressItem(QuizRules::kFlowerId, true), P::kSent);
    EXPECT_FALSE(round.itemArrived(""));
    EXPECT_FALSE(round.itemOnItsWay());
    EXPECT_FALSE(round.itemArrived(QuizRules::kFlowerId)) << "nothing was on its way";
}

// --- arithmetic ---------------------------------------------------------------------------

TEST_F(QuizTest, ScoringTablesOfBothModes) {
    const SingleAnswerTemplate* challenge = QuizRules::tollgateRow(kBig);
    const SingleAnswerTemplate* free = QuizRules::freeScoringRow(kFreeGrade);
    ASSERT_NE(challenge, nullptr);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->id, "96");
    struct Case {
        const SingleAnswerTemplate* row;
        bool freeMode, right;
        int points;
    };
    const Case cases[] = {{challenge, false, true, 10}, {challenge, false, false, -2},
                          {free, true, true, 7},        {free, true, false, -3},
                          {nullptr, true, true, 0},     {nullptr, false, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(QuizRules::pointsFor(c.right, c.row, c.freeMode), c.points)
            << (c.row ? c.row->id : "no row") << " free " << c.freeMode << " right " << c.right;
    // A grade without rows gives null, and pointsFor turns a null row into 0 points, as the last
    // two cases above show.
    EXPECT_EQ(QuizRules::freeScoringRow(12345), nullptr);
}

TEST_F(QuizTest, StarsFollowThePercentOfTheMaximumScore) {
    const SingleAnswerTemplate* row = QuizRules::tollgateRow(kBig);  // 5 x 10, 60/80/100 %
    struct Case {
        int score;
        int stars;
    };
    // The maximum is 5 x 10 = 50. 30 is exactly 60 % and earns a star, 29 is 58 % and does not.
    // Scores below zero give none, scores above the maximum stay at three, and INT_MAX must not
    // overflow in the percent calculation.
    const Case cases[] = {{30, 1}, {40, 2}, {50, 3}, {29, 0}, {0, 0}, {-8, 0}, {60, 3}, {INT_MAX, 3}};
    for (const Case& c : cases) EXPECT_EQ(QuizRules::starsFor(c.score, row), c.stars) << c.score;

    SingleAnswerTemplate none;  // no questions: no maximum to divide by
    // With a three-star limit of 0 any percentage would reach three stars, so the 0 must come from
    // the missing maximum.
    none.threeStarPercent = 0;
    EXPECT_EQ(QuizRules::starsFor(50, &none), 0);
    EXPECT_EQ(QuizRules::starsFor(50, nullptr), 0);
    // Reaching the three-star threshold gives three whatever the lower ones hold.
    SingleAnswerTemplate odd = *row;
    odd.oneStarPercent = 90;
    odd.twoStarPercent = 95;
    odd.threeStarPercent = 50;
    // 25 of 50 is 50 %, which reaches the three-star limit but neither of the lower ones.
    EXPECT_EQ(QuizRules::starsFor(25, &odd), 3);

    for (auto [in, out] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {99, 3}})
        EXPECT_EQ(QuizRules::clampStars(in), out);
}

TEST_F(QuizTest, RatesCountUpsSecondsAndTollgateNumbers) {
    EXPECT_EQ(QuizRules::rightRate(0, 0), 0);
    // The arguments are right and wrong. 2 of 3 is 66.67 %, cut to 66 and not rounded up; with no
    // answers the rate is 0 instead of a division by zero.
    EXPECT_EQ(QuizRules::rightRate(2, 1), 66);
    EXPECT_EQ(QuizRules::rightRate(5, 0), 100);

    struct Count {
        int current, target, next;
    };
    // The count climbs by 10 and stops at the target: 20 goes to 25, not 30. A target below the
    // current value is taken in one step, and near INT_MAX the step must not overflow.
    const Count counts[] = {{0, 25, 10}, {20, 25, 25}, {25, 25, 25}, {0, -40, -40},
                            {INT_MAX - 3, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}};
    for (const Count& c : counts)
        EXPECT_EQ(QuizRules::countUp(c.current, c.target), c.next) << c.current << "->" << c.target;

    EXPECT_EQ(QuizRules::shownSeconds(19.98f), 19);
    EXPECT_EQ(QuizRules::shownSeconds(0.f), 0);
    EXPECT_EQ(QuizRules::shownSeconds(-0.5f), 0);

    // Ten small tollgates to a big one: big 3, small 7 gives 2 x 10 + 7 = 27.
    const int labels[][3] = {{1, 1, 1}, {1, 10, 10}, {3, 7, 27}, {8, 10, 80}};
    for (const auto& l : labels) EXPECT_EQ(QuizRules::tollgateLabel(l[0], l[1]), l[2]);
}

TEST_F(QuizTest, FreeModeBoxesDrawFromWellFormedPlanRowsOnly) {
    // A plan row needs two numbers; anything else gives -1.
    EXPECT_EQ(QuizRules::boxThreshold({"5"}), -1);
    EXPECT_EQ(QuizRules::boxThreshold({}), -1);
    EXPECT_EQ(QuizRules::boxThreshold({"x", "9"}), -1);
    EXPECT_EQ(QuizRules::boxThreshold({"7", "7"}), 7);
    std::set<int> thresholds;
    // The upper end is left out: "3" and "6" give 3, 4 or 5. When both ends are equal, that one
    // number is the result.
    for (int i = 0; i < 200; ++i) thresholds.insert(QuizRules::boxThreshold({"3", "6"}));
    EXPECT_EQ(thresholds, (std::set<int>{3, 4, 5}));

    // 50 and 50: the first wins 50 times in 99, the second every other time.
    std::map<std::string, int> won;
    for (int i = 0; i < 2000; ++i) ++won[QuizRules::drawBox({"80", "81"}, {"50", "50"})];
    EXPECT_EQ(won.count(""), 0u);
    // 50 / 99 is about 0.505. Over 2000 draws the usual spread is about 0.011, so 0.05 is wide
    // enough for chance and still narrow enough to notice a wrong weight.
    EXPECT_NEAR(won["80"] / 2000.0, 50.0 / 99.0, 0.05);
    // Lists of different lengths are walked as far as both reach; bad weights count 0.
    EXPECT_EQ(QuizRules::drawBox({"80"}, {}), "");
    // The -5 counts as 0, so the second box takes the whole weight.
    EXPECT_EQ(QuizRules::drawBox({"80", "81"}, {"-5", "100"}), "81");
}

// --- guest progress -----------------------------------------------------------------------

class GuestResultTest : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        // Drops the save held in memory, so the next use reads from the new directory and not from
        // data loaded earlier.
        UserDataManager::destroyInstance();
        std::string pattern = ::testing::TempDir() + "quiz_save_XXXXXX";
        // mkdtemp replaces the X characters in the string itself, so the real name can be read
        // from pattern only after the call.
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        savedWritable = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(dir + "/");
    }
    void TearDown() override {
        // The save object goes before the path is put back, so it is not left holding this test's
        // data under the old directory.
        UserDataManager::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(savedWritable);
        std::system(("rm -rf '" + dir + "'").c_str());
        QuizTest::TearDown();
    }
    std::string dir, savedWritable;
};

TEST_F(GuestResultTest, AGuestGameKeepsTheBestScoreAndItsStars) {
    GameInfo* info = GameInfo::shareGameInfo();
    info->playMode = PLAY_MODE_GUEST;
    startGame(AnswerRound::kChallenge, kBig);
    // After startGame, which would set it back to 1.
    info->smallTollgate = 4;
    const int scores[] = {40, 30, 50};
    const int stars[] = {2, 1, 3};
    for (int i = 0; i < 3; ++i) {
        info->roundScore = scores[i];
        // The result is the stars of the game just played, not of the best one: 30 points give 1
        // although 40 points with 2 stars came before.
        EXPECT_EQ(QuizRules::recordGuestResult(), stars[i]);
    }
    UserDataManager::destroyInstance();  // as if the game started again
    UserDataManager* save = UserDataManager::shareUserDataManager();
    // The saved text holds big tollgate, small tollgate, score and stars: 50 of 50 points in 91:4
    // is 100 %, so three stars.
    EXPECT_EQ(save->getString("guanka"), "91:4:50:3");
    const GuanKa* record = TollgateManager::findGuanKaByBigAndSmall(kBig, 4);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->score, 50);
    EXPECT_EQ(record->star, 3);
}

}  // namespace
