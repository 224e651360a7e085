// Typed finders of the table store: first match in load order, list finders keep order, and
// an unloaded table answers null or an empty list.
#include <gtest/gtest.h>

#include "data/AchievementTemplate.h"
#include "data/BeiBaokcTemplate.h"
#include "data/ChsxTemplate.h"
#include "data/DateTemplate.h"
#include "data/DrdtzymsTemplate.h"
#include "data/DzJfTemplate.h"
#include "data/HelpTemplate.h"
#include "data/LanguagedjqpTemplate.h"
#include "data/LanguageqpTemplate.h"
#include "data/PropTemplate.h"
#include "data/QuestionTemplate.h"
#include "data/RoleTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "data/TeachGroupTemplate.h"
#include "data/TeachTemplate.h"
#include "data/TipsTemplate.h"
#include "data/TlTemplate.h"
#include "data/VersionTemplate.h"
#include "data/XueKeTemplate.h"
#include "data/ZymsTemplate.h"

namespace {

// Adds a row holding just an id under the table name cls and returns it, so a test can fill in
// fields and later compare pointers. Row and cls are given separately and nothing ties them
// together, so each call has to name the same table twice.
template <class Row>
Row* push(DateTemplate& store, const char* cls, const std::string& id) {
    Row* row = new Row();
    row->id = id;
    store.pushIExcelBean(cls, row);
    return row;
}

// Sets the three fields the shop finders filter on; page and exchangeable are independent of
// inShop, so a row can be exchangeable without being sold.
PropTemplate* item(DateTemplate& store, const std::string& id, int inShop, int page, int exchangeable) {
    PropTemplate* p = push<PropTemplate>(store, "PropTemplate", id);
    p->inShop = inShop;
    p->shopPage = page;
    p->exchangeable = exchangeable;
    return p;
}

}  // namespace

// Single-row finders answer null and list finders an empty vector, so callers must check the first
// kind before use but can loop over the second directly.
TEST(Finders, EmptyStoreAnswersNullOrEmpty) {
    DateTemplate store;
    EXPECT_EQ(store.findPropTemplateById("35"), nullptr);
    EXPECT_TRUE(store.findAllShopPropTemplate().empty());
    EXPECT_TRUE(store.findAllExchange().empty());
    EXPECT_EQ(store.findTiliTemplate(), nullptr);
    EXPECT_EQ(store.findSingleAnswerTemplateById("1"), nullptr);
    EXPECT_TRUE(store.findSingleAnswerTemplateByMode(1).empty());
    EXPECT_EQ(store.findBeiBaokcTemplateById(7), nullptr);
    EXPECT_EQ(store.getRolePicTemplateByType(1), nullptr);
    EXPECT_EQ(store.findDzJfTemplateByTime(10), nullptr);
    EXPECT_EQ(store.findVersionTemplateById("1"), nullptr);
    // With an id this overload finds one row and answers a pointer; without arguments, further
    // down, the same name answers the whole list.
    EXPECT_EQ(store.findAllHelpTemplate("1"), nullptr);
    EXPECT_EQ(store.findTeachTemplateById("1"), nullptr);
    EXPECT_EQ(store.findTeachGroupTemplateById("1"), nullptr);
    EXPECT_TRUE(store.findAllQuestionTemplate().empty());
    EXPECT_TRUE(store.findLanguageqpTemplateByType(1, 0).empty());
    EXPECT_TRUE(store.findIExcelBeanVectorByClassName("PropTemplate").empty());
    EXPECT_TRUE(store.findAllConsumables().empty());
    EXPECT_TRUE(store.findAllEquip().empty());
    EXPECT_TRUE(store.findAllXueKeTemplate().empty());
    EXPECT_EQ(store.findXueKeTemplateById("1"), nullptr);
    EXPECT_TRUE(store.findAllSingleAnswerTemplate().empty());
    EXPECT_TRUE(store.findDrdtzymsTemplate().empty());
    EXPECT_TRUE(store.findAllChsxTemplate().empty());
    EXPECT_EQ(store.findChsxTemplateByType("1"), nullptr);
    EXPECT_TRUE(store.findAllAchievementTemplate().empty());
    EXPECT_TRUE(store.findAllHelpTemplate().empty());
    EXPECT_TRUE(store.findLanguagedjqpTemplateByType(0).empty());
    EXPECT_TRUE(store.findAllTipsTemplate().empty());
    EXPECT_TRUE(store.findZymsTemplate().empty());
}

// Several tables get two rows with the same id. Comparing the returned pointer, not the id, is
// what tells the first row from its duplicate.
TEST(Finders, SingleRowFindersReturnTheFirstMatch) {
    DateTemplate store;
    PropTemplate* first = item(store, "35", 1, 1, 0);
    item(store, "35", 1, 2, 0);
    EXPECT_EQ(store.findPropTemplateById("35"), first);
    // Ids are matched here as text: "035" and "35" are the same number but different keys.
    EXPECT_EQ(store.findPropTemplateById("035"), nullptr);

    TlTemplate* tl = push<TlTemplate>(store, "TlTemplate", "2");
    // The pointer now moves from row "2" to the first row "1". The finder takes no argument, so
    // the expectation below shows that it looks for id "1" and does not just take the row loaded
    // first.
    tl = push<TlTemplate>(store, "TlTemplate", "1");
    push<TlTemplate>(store, "TlTemplate", "1");
    EXPECT_EQ(store.findTiliTemplate(), tl);

    VersionTemplate* v = push<VersionTemplate>(store, "VersionTemplate", "1");
    push<VersionTemplate>(store, "VersionTemplate", "1");
    EXPECT_EQ(store.findVersionTemplateById("1"), v);

    // Row "07" comes first on purpose. Looking up the number 7 must pass over it and answer row
    // "7", so the id is not read as a number here, unlike in the role picture finder.
    push<BeiBaokcTemplate>(store, "BeiBaokcTemplate", "07");
    BeiBaokcTemplate* seven = push<BeiBaokcTemplate>(store, "BeiBaokcTemplate", "7");
    EXPECT_EQ(store.findBeiBaokcTemplateById(7), seven);
    EXPECT_EQ(store.findBeiBaokcTemplateById(-7), nullptr);

    HelpTemplate* help = push<HelpTemplate>(store, "HelpTemplate", "2");
    EXPECT_EQ(store.findAllHelpTemplate("2"), help);
    EXPECT_EQ(store.findAllHelpTemplate().size(), 1u);

    ChsxTemplate* title = push<ChsxTemplate>(store, "ChsxTemplate", "3");
    push<ChsxTemplate>(store, "ChsxTemplate", "3");
    EXPECT_EQ(store.findChsxTemplateByType("3"), title);
    // The list keeps both rows with id "3"; duplicates are hidden only from the single-row finder.
    EXPECT_EQ(store.findAllChsxTemplate().size(), 2u);

    TeachTemplate* step = push<TeachTemplate>(store, "TeachTemplate", "101");
    TeachGroupTemplate* group = push<TeachGroupTemplate>(store, "TeachGroupTemplate", "1");
    XueKeTemplate* subject = push<XueKeTemplate>(store, "XueKeTemplate", "2");
    SingleAnswerTemplate* gate = push<SingleAnswerTemplate>(store, "SingleAnswerTemplate", "8");
    EXPECT_EQ(store.findTeachTemplateById("101"), step);
    EXPECT_EQ(store.findTeachGroupTemplateById("1"), group);
    EXPECT_EQ(store.findXueKeTemplateById("2"), subject);
    EXPECT_EQ(store.findSingleAnswerTemplateById("8"), gate);
}

// The shop list wants inShop to be 1 and gives a, b and c. The two tab lists also want page 1 or
// page 2, which leaves a and b. The exchange list looks at exchangeable alone, so it gives b and
// also d, which is not sold.
TEST(Finders, ShopListsFilterByShopPageAndExchange) {
    DateTemplate store;
    item(store, "a", 1, 1, 0);
    item(store, "b", 1, 2, 1);
    item(store, "c", 1, 3, 0);  // sold, but on no tab of its own
    item(store, "d", 0, 1, 1);  // exchange only
    item(store, "e", 2, 1, 0);  // inShop must be exactly 1
    // Joins the ids into one string, so a single comparison checks both which rows came back and
    // their order. One-letter ids keep the result unambiguous.
    auto ids = [](const std::vector<PropTemplate*>& rows) {
        std::string s;
        for (auto* r : rows) s += r->id;
        return s;
    };
    EXPECT_EQ(ids(store.findAllShopPropTemplate()), "abc");
    EXPECT_EQ(ids(store.findAllConsumables()), "a");
    EXPECT_EQ(ids(store.findAllEquip()), "b");
    EXPECT_EQ(ids(store.findAllExchange()), "bd");
}

// The finder walks the rows in load order and stops at the first one whose minSecondsLeft is not
// above the time given. With 12 seconds left, 15 is too high and 10 fits, so the score is 100;
// with exactly 15 left the first row already fits and gives 150.
TEST(Finders, ScoreStepIsTheFirstThresholdNotAboveTheTimeLeft) {
    DateTemplate store;
    // The thresholds must go in from high to low. Loaded the other way round, the row with 0 would
    // match every time from 0 up and hide the better scores.
    for (int threshold : {15, 10, 5, 0}) {
        DzJfTemplate* row = push<DzJfTemplate>(store, "DzJfTemplate", std::to_string(threshold));
        row->minSecondsLeft = threshold;
        row->score = threshold * 10;
    }
    const struct {
        int secondsLeft;
        int score;
    } cases[] = {{20, 150}, {15, 150}, {12, 100}, {7, 50}, {0, 0}};
    for (const auto& c : cases) {
        DzJfTemplate* row = store.findDzJfTemplateByTime(c.secondsLeft);
        // Stops the test on null, because the next line reads the row; the streamed value tells
        // which case failed.
        ASSERT_NE(row, nullptr) << c.secondsLeft;
        EXPECT_EQ(row->score, c.score) << c.secondsLeft;
    }
    // A negative time is below even the 0 threshold, so no row fits and the answer is null.
    EXPECT_EQ(store.findDzJfTemplateByTime(-1), nullptr);
}

// Leading blanks, a sign and leading zeros are accepted and reading stops at the first character
// that is no digit, so "2a" counts as 2. Text without a leading number counts as 0: "abc" is found
// under type 0, and "x2" is not found under 2. The last id is too large for a 32-bit int and must
// not match 2 either.
TEST(Finders, RolePictureIdIsReadAsLeadingInteger) {
    const struct {
        const char* id;
        int type;
        bool found;
    } cases[] = {{"2", 2, true},   {"02", 2, true},  {"2a", 2, true},  {" 2", 2, true},
                 {"-2", -2, true}, {"abc", 0, true}, {"x2", 2, false}, {"99999999999", 2, false}};
    for (const auto& c : cases) {
        // Each case needs its own store: a row "2" left from the first case would make the later
        // "x2" case find something.
        DateTemplate store;
        push<RoleTemplate>(store, "RoleTemplate", c.id);
        EXPECT_EQ(store.getRolePicTemplateByType(c.type) != nullptr, c.found) << c.id;
    }
}

// The loop spreads four rows over the filter values. For i from 0 to 3, questionLevel runs 1, 2,
// 1, 2, roleType runs 1, 1, 2, 2, and both bubble fields run 0, 1, 0, 1. Each filter therefore has
// to skip rows in between and still keep the order.
TEST(Finders, ListFindersKeepLoadOrder) {
    DateTemplate store;
    for (int i = 0; i < 4; ++i) {
        SingleAnswerTemplate* g =
            push<SingleAnswerTemplate>(store, "SingleAnswerTemplate", std::to_string(i + 1));
        g->questionLevel = i % 2 + 1;
        // Holds the loop index, so the test can tell which of the rows with equal level it got.
        g->freeRightScore = i;
        LanguageqpTemplate* talk = push<LanguageqpTemplate>(store, "LanguageqpTemplate", std::to_string(i));
        talk->roleType = 1 + i / 2;
        talk->bubbleKind = i % 2;
        LanguagedjqpTemplate* hit =
            push<LanguagedjqpTemplate>(store, "LanguagedjqpTemplate", std::to_string(i));
        hit->itemBubbleType = i % 2;
        AchievementTemplate* a = push<AchievementTemplate>(store, "AchievementTemplate", std::to_string(i));
        a->achievementType = i % 2;
    }
    // Level 2 matches i = 1 and i = 3, in that order, so the last one carries the score 3.
    auto level2 = store.findSingleAnswerTemplateByMode(2);
    ASSERT_EQ(level2.size(), 2u);
    EXPECT_EQ(level2.back()->freeRightScore, 3);  // the free mode takes the last one
    // Both arguments must match: role type 2 leaves i = 2 and 3, and bubble kind 1 leaves only i =
    // 3.
    auto talk = store.findLanguageqpTemplateByType(2, 1);
    ASSERT_EQ(talk.size(), 1u);
    EXPECT_EQ(talk[0]->id, "3");
    // Type 0 matches i = 0 and i = 2, so the second hit has the id "2".
    auto hits = store.findLanguagedjqpTemplateByType(0);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1]->id, "2");
    EXPECT_EQ(store.findAllSingleAnswerTemplate().size(), 4u);
    EXPECT_EQ(store.findAllAchievementTemplate().size(), 4u);
    // Tips, stamina prices and box plans: every row in order.
    push<TipsTemplate>(store, "TipsTemplate", "t1");
    push<TipsTemplate>(store, "TipsTemplate", "t2");
    push<ZymsTemplate>(store, "ZymsTemplate", "z1");
    push<DrdtzymsTemplate>(store, "DrdtzymsTemplate", "d1");
    ASSERT_EQ(store.findAllTipsTemplate().size(), 2u);
    EXPECT_EQ(store.findAllTipsTemplate()[1]->id, "t2");
    EXPECT_EQ(store.findZymsTemplate().size(), 1u);
    EXPECT_EQ(store.findDrdtzymsTemplate().size(), 1u);
}

// Two stores each hold one row of type 5. The call goes to the local store but answers the row of
// the shared one, so filling a local store has no effect on this finder. The count of 1 also
// relies on the shared store holding no other type 5 row when the test starts.
TEST(Finders, AchievementsByTypeReadTheSharedStore) {
    DateTemplate* shared = DateTemplate::shareDateTemplate();
    push<AchievementTemplate>(*shared, "AchievementTemplate", "s")->achievementType = 5;
    DateTemplate other;
    push<AchievementTemplate>(other, "AchievementTemplate", "o")->achievementType = 5;
    auto found = other.getAchievementTemplateByType(5);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->id, "s");
    // The pointer is dead after this, and so are the rows found through it; the next line asks for
    // the shared store again and gets a new, empty one.
    delete shared;  // forgets the shared instance
    EXPECT_TRUE(DateTemplate::shareDateTemplate()->findAllAchievementTemplate().empty());
}

// Being listed in questionBankNames does not make a bank a table name of its own. Question rows
// from whatever bank are looked up under "QuestionTemplate".
TEST(Finders, QuestionsAreFoundOnlyUnderQuestionTemplate) {
    DateTemplate store;
    store.questionBankNames = {"kexue"};
    push<QuestionTemplate>(store, "QuestionTemplate", "q");
    EXPECT_EQ(store.findAllQuestionTemplate().size(), 1u);
    EXPECT_TRUE(store.findIExcelBeanVectorByClassName("kexue").empty());
}
