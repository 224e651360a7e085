/*
 * Checks the text, time, splitting and random helpers of PublicMethod, mostly through tables of
 * inputs with their expected results. The two splite overloads are tested apart because they treat
 * an empty last piece differently. The random tests share one generator inside PublicMethod, so
 * each calls seedRandom before it relies on a repeatable sequence.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/PublicMethod.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefArray.h"
#include "engine/base/StringObject.h"

using Texts = std::vector<std::string>;

TEST(PublicMethod, NumberAndTimeTexts) {
    EXPECT_EQ(PublicMethod::intToString(-5), "-5");
    EXPECT_EQ(PublicMethod::floatToString(2.5f), "2.50");
    // 3725 = 1 * 3600 + 2 * 60 + 5. In the next case the hours run past 24, since this format has
    // no day part.
    EXPECT_EQ(PublicMethod::getLeftTime(3725), "01:02:05");
    EXPECT_EQ(PublicMethod::getLeftTime(86400 + 3600 + 60 + 1), "25:01:01");
    EXPECT_EQ(PublicMethod::getLeftTime(0), "00:00:00");

    // Ages under a minute count as one minute, and larger ones round down to whole units: 3888000
    // seconds are 45 days and give 1 month, while three years and 5 seconds give 3 years.
    const struct {
        long seconds;
        const char* text;
    } ago[] = {
        {0, "1分钟前"},     {59, "1分钟前"},     {60, "1分钟前"},
        {180, "3分钟前"},   {3600, "1小时前"},   {86400 * 2, "2天前"},
        {3888000, "1月前"}, {31536000, "1年前"}, {31536000 * 3 + 5, "3年前"},
    };
    for (const auto& c : ago) EXPECT_EQ(PublicMethod::getTimeString(c.seconds), c.text) << c.seconds;

    EXPECT_EQ(PublicMethod::getDateByMins(0), "1970年1月1日");
    // The argument is in seconds despite the method's name. This value is exactly midnight UTC, so
    // a local zone west of UTC would show the 28th.
    EXPECT_EQ(PublicMethod::getDateByMins(951782400), "2000年2月29日");  // read as UTC

    // Only the first match is replaced, and an empty search text changes nothing.
    EXPECT_EQ(PublicMethod::replaceString("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(PublicMethod::replaceString("abc", "x", "y"), "abc");
    EXPECT_EQ(PublicMethod::replaceString("abc", "", "y"), "abc");

    EXPECT_TRUE(PublicMethod::checkIsNumber("0123"));
    EXPECT_FALSE(PublicMethod::checkIsNumber(""));
    EXPECT_FALSE(PublicMethod::checkIsNumber("12a"));
    EXPECT_FALSE(PublicMethod::checkIsNumber("-1"));
    EXPECT_EQ(PublicMethod::a_n(3, 4), 81);
    EXPECT_EQ(PublicMethod::a_n(3, 0), 1);
    // Negative exponents give 1, like an exponent of zero.
    EXPECT_EQ(PublicMethod::a_n(3, -2), 1);

    EXPECT_EQ(PublicMethod::getUIJSONFileName(), "960_640/");
    EXPECT_EQ(PublicMethod::getRoleIntrodeuceByType(3), "cjrw_sm.png");
    EXPECT_EQ(PublicMethod::getRoleIntrodeuceByType(5), "");
    EXPECT_EQ(PublicMethod::getColorByID(4), engine::Color3B(139, 0, 255));
    EXPECT_EQ(PublicMethod::getColorByID(1), engine::Color3B(255, 255, 255));
}

TEST(PublicMethod, SplitAtACharacterKeepsEveryPiece) {
    const struct {
        const char* text;
        Texts pieces;
    } cases[] = {
        {"", {}},        {"a", {"a"}},      {"a,,b", {"a", "", "b"}}, {"a,b,", {"a", "b", ""}},
        {",", {"", ""}}, {",a", {"", "a"}},
    };
    // Each separator adds a piece, so "," gives two empty ones; only the empty text gives none.
    for (const auto& c : cases) EXPECT_EQ(PublicMethod::splite(c.text, ','), c.pieces) << c.text;
}

TEST(PublicMethod, SplitAtATextDropsOnlyAnEmptyRest) {
    const struct {
        const char* text;
        const char* separator;
        Texts pieces;
    } cases[] = {
        {"", "--", {}},           {"a--b--", "--", {"a", "b"}},
        {"--a", "--", {"", "a"}}, {"a----b", "--", {"a", "", "b"}},
        {"abc", "--", {"abc"}},   {"1:2:3", ":", {"1", "2", "3"}},
        {"a,b", "", {"a,b"}},  // an empty separator splits nothing
    };
    // Unlike the character form, a separator at the end adds no empty piece: "a--b--" gives two,
    // while empty pieces at the start and in the middle stay.
    for (const auto& c : cases)
        EXPECT_EQ(PublicMethod::splite(c.text, std::string(c.separator)), c.pieces) << c.text;
}

TEST(PublicMethod, RandomRangeIsHalfOpenAndFollowsTheOneSeed) {
    PublicMethod::seedRandom(1234);
    EXPECT_TRUE(PublicMethod::isRandomSeeded());
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(PublicMethod::randomRange(0.f, 100.f));
    PublicMethod::seedRandom(1234);
    // The comparison is exact, so it holds only if no other draw comes between the seeding and
    // this loop.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(PublicMethod::randomRange(0.f, 100.f), first[i]);

    EXPECT_EQ(PublicMethod::randomRange(7.f, 7.f), 7.f);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const float v = PublicMethod::randomRange(0.f, 4.f);
        ASSERT_GE(v, 0.f);
        ASSERT_LT(v, 4.f);
        seen.insert(static_cast<int>(v));
        // A tiny range, where rounding would land on the far end, stays half-open too.
        const float tiny = PublicMethod::randomRange(1.f, 1.0000001f);
        // The upper bound is the very next float after 1, so the only value allowed here is 1
        // itself.
        ASSERT_GE(tiny, 1.f);
        ASSERT_LT(tiny, 1.0000001f);
        const int index = PublicMethod::randomIndex(3);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // For a count of 0 the result is still 0, which is no valid index into an empty list.
    EXPECT_EQ(PublicMethod::randomIndex(0), 0);
}

TEST(PublicMethod, RandomSortKeepsTheSameObjects) {
    EXPECT_EQ(PublicMethod::randomSortArray(nullptr), nullptr);
    engine::RefArray* source = engine::RefArray::create();
    for (int i = 0; i < 30; ++i) source->addObject(engine::StringObject::create(std::to_string(i)));
    // A fixed seed makes the check that something moved give the same answer on every run.
    PublicMethod::seedRandom(99);
    engine::RefArray* shuffled = PublicMethod::randomSortArray(source);
    ASSERT_NE(shuffled, nullptr);
    ASSERT_EQ(shuffled->count(), source->count());
    bool moved = false;
    for (std::size_t i = 0; i < source->count(); ++i) {
        // The 30 objects are distinct, so equal counts together with this check mean that none was
        // lost or doubled.
        EXPECT_TRUE(shuffled->containsObject(source->objectAtIndex(i)));
        moved = moved || shuffled->objectAtIndex(i) != source->objectAtIndex(i);
    }
    EXPECT_TRUE(moved);
    engine::AutoreleasePool::getInstance()->clear();
}
