/*
 * Works out the numbers of a quiz game from the template rows: points, stars, rates, clock and
 * count-up values, and the reward box draw. The functions keep no state of their own; the row
 * lookups read DateTemplate, and recordGuestResult reads GameInfo and writes through
 * UserDataManager. A row from tollgateRow or freeScoringRow may be null, and pointsFor and
 * starsFor accept that, so the calls can be chained without a check. Numbers that arrive as text
 * pass through toInt.
 */
#include "scenes/QuizRules.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/UserDataManager.h"
#include "data/DateTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "gameComponet/ui/layer/PopupHost.h"

namespace QuizRules {

const char* const kFlowerId = "35";
const char* const kScrollId = "36";
const char* const kHourglassId = "37";

SingleAnswerTemplate* tollgateRow(int bigTollgate) {
    return DateTemplate::shareDateTemplate()->findSingleAnswerTemplateById(std::to_string(bigTollgate));
}

SingleAnswerTemplate* freeScoringRow(int grade) {
    const std::vector<SingleAnswerTemplate*> rows =
        DateTemplate::shareDateTemplate()->findSingleAnswerTemplateByMode(grade);
    return rows.empty() ? nullptr : rows.back();
}

int pointsFor(bool right, const SingleAnswerTemplate* row, bool freeMode) {
    if (row == nullptr)
        return 0;
    if (!right)
        return row->wrongScore;
    return freeMode ? row->freeRightScore : row->rightScore;
}

int starsFor(int score, const SingleAnswerTemplate* row) {
    if (row == nullptr)
        return 0;
    // The product is taken in 64 bits, so large row values can't overflow. With 10 questions at 10
    // points the maximum is 100, and a score of 85 against thresholds 60, 80 and 90 gives 2 stars.
    const int64_t maximum = static_cast<int64_t>(row->questionCount) * row->rightScore;
    if (maximum <= 0)
        return 0;
    const float percent = static_cast<float>(score) / static_cast<float>(maximum) * 100.f;
    // The thresholds are tested from the highest down, so the first one reached is the best
    // result.
    if (percent >= static_cast<float>(row->threeStarPercent))
        return 3;
    if (percent >= static_cast<float>(row->twoStarPercent))
        return 2;
    if (percent >= static_cast<float>(row->oneStarPercent))
        return 1;
    return 0;
}

int clampStars(int stars) {
    return std::min(std::max(stars, 0), kMaxStars);
}

int rightRate(int right, int wrong) {
    right = std::max(right, 0);
    wrong = std::max(wrong, 0);
    // Adding as floats keeps two huge counts from overflowing int. 2 right and 1 wrong give 66.67,
    // returned as 66.
    const float answered = static_cast<float>(right) + static_cast<float>(wrong);
    if (answered <= 0.f)
        return 0;
    return static_cast<int>(static_cast<float>(right) / answered * 100.f);
}

int countUp(int current, int target) {
    // From 95 towards 100 the step reaches 105 and is cut to 100. A current value already above
    // the target also lands on the target at once.
    const int64_t next = static_cast<int64_t>(current) + kCountUpStep;
    return next >= target ? target : static_cast<int>(next);
}

int shownSeconds(float remaining) {
    // The negated comparison also sends NaN to 0, which `remaining <= 0` would let through.
    if (!(remaining > 0.f))
        return 0;
    // Casting a float beyond the int range is undefined, so such values stop at INT_MAX.
    return remaining >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(remaining);
}

int tollgateLabel(int bigTollgate, int smallTollgate) {
    return (bigTollgate - 1) * 10 + smallTollgate;
}

int recordGuestResult() {
    GameInfo* info = GameInfo::shareGameInfo();
    // With no row for the tollgate the stars are 0, and the score is still handed on.
    const int stars = clampStars(starsFor(info->roundScore, tollgateRow(info->bigTollgate)));
    UserDataManager::shareUserDataManager()->setGuanKa(info->bigTollgate, info->smallTollgate,
                                                       info->roundScore, stars);
    return stars;
}

int commentIndex(int finalStars) {
    return clampStars(finalStars);
}

int toInt(const std::string& text) {
    if (!PublicMethod::checkIsNumber(text))
        return 0;
    // strtoll stops at the limits of long long and the clamp then brings the value into int, so an
    // overlong number doesn't wrap round.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::min<long long>(std::max<long long>(value, INT_MIN), INT_MAX));
}

int boxThreshold(const std::vector<std::string>& questionRange) {
    if (questionRange.size() < 2 || !PublicMethod::checkIsNumber(questionRange[0]) ||
        !PublicMethod::checkIsNumber(questionRange[1]))
        return -1;
    const int low = toInt(questionRange[0]);
    const int high = toInt(questionRange[1]);
    if (high <= low)
        return low;
    return static_cast<int>(PublicMethod::randomRange(static_cast<float>(low), static_cast<float>(high)));
}

std::string drawBox(const std::vector<std::string>& boxIds, const std::vector<std::string>& weights) {
    const std::size_t n = std::min(boxIds.size(), weights.size());
    int64_t sum = 0;
    for (std::size_t j = 0; j < n; ++j) {
        // The sum runs on from box to box, while r is drawn anew for each. With weights 30 and 70
        // the first box wins on r up to 30; otherwise the second compares a new r with 100.
        sum += toInt(weights[j]);
        const int r = static_cast<int>(PublicMethod::randomRange(1.f, 100.f));
        if (r <= sum)
            return boxIds[j];
    }
    return std::string();
}

// A full-play player short of stamina is offered to buy some, over the screen that asked.
void staminaShort(engine::Node* screen, int) {
    if (!PopupHost::openLater("BuyTiliUI", PopupHost::kRaisedOnOpener, 0, screen))
        PopupHost::showTip("体力不足，不能答题!");
}

}  // namespace QuizRules
