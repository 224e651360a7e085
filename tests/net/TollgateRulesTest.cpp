// The tollgate progress rules at their edges: zero stars, the end of a big tollgate and of the
// grid, unplayed tollgates, and the average where the sum crosses a whole number.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "FreshGame.h"
#include "data/DateTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "net/messages/TollgateMessages.h"
#include "service/Service.h"
#include "service/TollgateManager.h"

namespace {

// The brace lists in the tests fill these fields by position, so their order matters: {1, 9, 70,
// 4, 3} is small tollgate 9 of big tollgate 1 with score 70, money 4 and three stars.
struct Rec {
    int big, small, score, money, star;
};

// Records of one big tollgate from a text of stars per small tollgate, '.' for no record.
std::vector<Rec> stars(int big, const std::string& perSmall) {
    std::vector<Rec> out;
    // The position gives the small tollgate number, counted from 1, so a skipped character still
    // uses up its number: "1.3" yields records for 1 and 3. Score 50 and money 1 are fillers; only
    // the stars vary.
    for (std::size_t k = 0; k < perSmall.size(); ++k)
        if (perSmall[k] != '.')
            out.push_back({big, static_cast<int>(k) + 1, 50, 1, perSmall[k] - '0'});
    return out;
}

std::vector<Rec> join(std::vector<std::vector<Rec>> parts) {
    std::vector<Rec> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class TollgateRules : public FreshGameTest {
protected:
    // The service is shared by the tests of the process, so a list left parked here would become
    // the progress seen by the next one.
    void TearDown() override { Service::shareService()->removeResponseFromStack("GuanKaInfoNotify"); }
    // Puts the records where the TollgateManager rules look for them, as if the server's list had
    // arrived. The heap objects are handed over with the list, and nothing here deletes them.
    static void park(const std::vector<Rec>& records) {
        auto* list = new GuanKaInfoNotify();
        for (const Rec& r : records) {
            auto* g = new GuanKa();
            g->bigIndex = r.big;
            g->smallIndex = r.small;
            g->score = r.score;
            g->money = r.money;
            g->star = r.star;
            list->guanKas.push_back(g);
        }
        // Table tests park once per row, so the previous row's list has to go first, or its
        // records could still answer for the new row.
        Service::shareService()->removeResponseFromStack("GuanKaInfoNotify");
        Service::shareService()->pushResponseToStack("GuanKaInfoNotify", list);
    }
};

using Tollgates = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(TollgateRules, OpenNewestAndCurrentAtTheEdgesOfABigTollgateAndOfTheGrid) {
    // Big tollgates 1 to 6 finished with two stars on each tenth small tollgate.
    std::vector<Rec> sixDone;
    for (int b = 1; b <= 6; ++b) {
        auto part = stars(b, "1111111112");
        sixDone.insert(sixDone.end(), part.begin(), part.end());
    }
    std::vector<Rec> allDone;
    for (int b = 1; b <= 8; ++b) {
        auto part = stars(b, "3333333333");
        allDone.insert(allDone.end(), part.begin(), part.end());
    }
    // The four lists are samples around an edge, not the full set of tollgates. An empty list
    // checks nothing, as with closed in the row where tollgate 8,10 is open.
    struct Row {
        const char* what;
        std::vector<Rec> list;
        Tollgates open, closed, newest, notNewest;
        // The current big tollgate follows the records, not what is open: with 7,10 starred, 8,1
        // is open but the answer stays 7 until big tollgate 8 has records of its own.
        int current;
    } rows[] = {
        {"zero stars do not open the next", stars(1, "0"), {{1, 1}}, {{1, 2}}, {{1, 1}}, {{1, 2}, {2, 1}}, 1},
        {"a star opens the next, unplayed", stars(1, "1111"), {{1, 5}}, {{1, 6}}, {{1, 5}}, {{1, 4}}, 1},
        {"tenth open, unplayed", stars(1, "111111111"), {{1, 10}}, {{2, 1}}, {{1, 10}}, {{1, 9}, {2, 1}}, 1},
        {"a zero-star tenth", stars(1, "1111111110"), {{1, 10}}, {{2, 1}}, {{1, 10}}, {}, 1},
        {"last tenth before the final big one",
         join({sixDone, stars(7, "111111111")}),
         {{7, 10}},
         {{8, 1}},
         {{7, 10}},
         {{7, 9}, {6, 10}},
         7},
        {"final big one opened",
         join({sixDone, stars(7, "1111111112")}),
         {{8, 1}},
         {{8, 2}},
         {{8, 1}},
         {{7, 10}},
         7},
        {"final tenth open, unplayed",
         join({sixDone, stars(7, "1111111112"), stars(8, "111111111")}),
         {{8, 10}},
         {},
         {},
         {{8, 10}, {8, 9}},
         8},
        {"everything done: still open past the grid", allDone, {{8, 10}, {9, 1}}, {{9, 2}}, {}, {{8, 10}}, 8},
    };
    // The rows share the same expectation lines, so the trace text is what tells which row failed.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        park(r.list);
        for (auto [b, s] : r.open) EXPECT_TRUE(TollgateManager::hasOpenSmallTollgate(b, s)) << b << "," << s;
        for (auto [b, s] : r.closed)
            EXPECT_FALSE(TollgateManager::hasOpenSmallTollgate(b, s)) << b << "," << s;
        for (auto [b, s] : r.newest) EXPECT_TRUE(TollgateManager::isNewOpenTollgate(b, s)) << b << "," << s;
        for (auto [b, s] : r.notNewest)
            EXPECT_FALSE(TollgateManager::isNewOpenTollgate(b, s)) << b << "," << s;
        EXPECT_EQ(TollgateManager::findCurrentBigTollgate(), r.current);
    }
}

TEST_F(TollgateRules, FinalScoreAndStarsComeFromTheTenthAndAreZeroWhenUnplayed) {
    // Big tollgate 1 has a ninth and a tenth record, 2 lacks its tenth, and 3 has none. The final
    // score is therefore 80, neither 70 nor the sum 150. Money is summed over the records instead:
    // 4 + 6 = 10 for the first, and 5 for the second although its tenth is unplayed.
    park({{1, 9, 70, 4, 3}, {1, 10, 80, 6, 2}, {2, 1, 90, 5, 3}});
    EXPECT_EQ(TollgateManager::getFinalScore(1), 80);
    EXPECT_EQ(TollgateManager::getFinalStar(1), 2);
    EXPECT_EQ(TollgateManager::getFinalScore(2), 0);
    EXPECT_EQ(TollgateManager::getFinalStar(2), 0);
    EXPECT_EQ(TollgateManager::getMoneyCountByBigIndex(1), 10);
    EXPECT_EQ(TollgateManager::getMoneyCountByBigIndex(2), 5);
    EXPECT_EQ(TollgateManager::getMoneyCountByBigIndex(3), 0);
}

TEST_F(TollgateRules, AverageIsTheSumOverTenTruncatedTowardZero) {
    // The divisor stays ten however few records exist, so a single 19 averages 1. Nine hundreds
    // and a 99 sum to 999 and give 99. Ten times INT_MAX is 21474836470, which needs a sum wider
    // than 32 bits to come back as INT_MAX.
    struct Row {
        std::vector<int> scores;  // of big tollgate 2, small tollgates 1, 2, ...
        int average;
    } rows[] = {
        {{}, 0},
        {{9}, 0},
        {{10}, 1},
        {{19}, 1},
        {{100, 100, 100, 100, 100, 100, 100, 100, 100, 99}, 99},
        {{100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, 100},
        {{-15}, -1},  // toward zero, not down
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, INT_MAX},
    };
    for (const Row& r : rows) {
        // Records of the neighbouring big tollgates never count.
        std::vector<Rec> list = {{1, 10, 1000, 0, 3}, {3, 1, 1000, 0, 3}};
        // The scores sit between the two neighbours' 1000s. If those were counted, the row without
        // scores would average 200 instead of 0.
        for (std::size_t k = 0; k < r.scores.size(); ++k) list.push_back({2, int(k) + 1, r.scores[k], 0, 1});
        park(list);
        EXPECT_EQ(TollgateManager::getAvageScore(2), r.average) << r.scores.size() << " records";
    }
}

TEST_F(TollgateRules, ChangedRecordOfANewTollgateIsAppendedWithItsScoreAndStars) {
    // With an empty list parked there is no record for 1,1 to update, so the change has to take
    // the append path.
    park({});
    GuanKa pushed;
    pushed.bigIndex = 1;
    pushed.smallIndex = 1;
    pushed.score = 70;
    pushed.star = 2;
    pushed.money = 9;
    TollgateManager::changeGuanKa(&pushed);
    const GuanKa* held = TollgateManager::findGuanKaByBigAndSmall(1, 1);
    ASSERT_NE(held, nullptr);
    // The held record must be a separate object, because the pushed one lives on this test's stack
    // and dies with it.
    EXPECT_NE(held, &pushed);
    EXPECT_EQ(held->score, 70);
    EXPECT_EQ(held->star, 2);
    // Score and stars are carried over but money is not: the 9 pushed above does not reach the new
    // record.
    EXPECT_EQ(held->money, 0);
    // The appended record takes part in the opening rule at once: its two stars open the next
    // small tollgate.
    EXPECT_TRUE(TollgateManager::hasOpenSmallTollgate(1, 2));
}

TEST_F(TollgateRules, BigTollgateCountIsEveryTableRowThatNamesAMap) {
    DateTemplate* table = DateTemplate::shareDateTemplate();
    for (const char* map : {"map_a", "", "map_b", ""}) {
        auto* row = new SingleAnswerTemplate();
        row->id = std::string("rule-") + map;
        row->mapName = map;
        table->pushIExcelBean("SingleAnswerTemplate", row);
    }
    // Whatever rows earlier tests of this process loaded, counted from the table itself.
    int naming = 0;
    // The comparison adds 1 for a row with a map name and 0 for one without.
    for (SingleAnswerTemplate* row : table->findAllSingleAnswerTemplate()) naming += !row->mapName.empty();
    // The two named rows pushed above must be in the table; without this check, two counts of zero
    // would also agree.
    EXPECT_GE(naming, 2);
    EXPECT_EQ(TollgateManager::getMaxBigTollgate(), naming);
}
