#pragma once

#include <vector>

struct GuanKa;
class SingleAnswerTemplate;

// Answers questions about the challenge-mode progress from the tollgate list cached under
// "GuanKaInfoNotify"; every call reads the list afresh.
class TollgateManager {
public:
    static constexpr int kSmallPerBig = 10;
    static constexpr int kBigCount = 8;

    static std::vector<GuanKa*> getAllGuanKa();
    static GuanKa* findGuanKaByBigAndSmall(int big, int small);
    // Big tollgate 1 always; N when (N-1, 10) holds two stars or more.
    static bool hasOpenBigTollgate(int big);
    // Small tollgate 1 of an open big one; S when (big, S-1) holds a star.
    static bool hasOpenSmallTollgate(int big, int small);
    // Open, and its successor is not; never for (8, 10).
    static bool isNewOpenTollgate(int big, int small);
    static int findCurrentBigTollgate();
    static int getFinalScore(int big);
    static int getFinalStar(int big);
    // Sum of the scores over the big tollgate's records, divided by 10, truncated.
    static int getAvageScore(int big);
    static int getMoneyCountByBigIndex(int big);
    // Tollgate-table rows that name a map.
    static int getMaxBigTollgate();
    static SingleAnswerTemplate* getSingleAnswerTemplate(int big);
    // Copies score and stars onto the record of the same tollgate, or appends a new record
    // with money 0. The given record stays the caller's.
    static void changeGuanKa(const GuanKa* record);

    TollgateManager() = delete;
};
