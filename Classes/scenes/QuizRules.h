#pragma once

#include <string>
#include <vector>

class SingleAnswerTemplate;
namespace engine {
class Node;
}

// Arithmetic of a single-player game that does not depend on the screens: points, stars, rates,
// count-ups and tollgate numbers. Every function takes bad input to a neutral value.
namespace QuizRules {

constexpr int kClockSeconds = 20;
constexpr int kWarningSeconds = 10;
constexpr int kMissesToLose = 3;  // a free game ends when this many misses stand
constexpr int kItemUsesPerGame = 3;
constexpr int kCountUpStep = 10;
constexpr int kMaxStars = 3;

extern const char* const kFlowerId;     // red flower: hides one wrong option
extern const char* const kScrollId;     // revive scroll: free-mode misses back to 0
extern const char* const kHourglassId;  // hourglass: the clock starts again

// The tollgate row of a big tollgate, or null.
SingleAnswerTemplate* tollgateRow(int bigTollgate);
// The free-mode scoring row of a grade: the last row whose grade column is that grade, or null.
SingleAnswerTemplate* freeScoringRow(int grade);

// Points of one settled answer: a right one scores the row's challenge or free-mode points, a
// wrong one its wrong-answer points (both modes); a missing row scores 0.
int pointsFor(bool right, const SingleAnswerTemplate* row, bool freeMode);

// Stars of a challenge game: percent of questions x points per right answer, compared with the
// row's three thresholds (inclusive). No row, or a row whose maximum is not above 0, gives 0.
int starsFor(int score, const SingleAnswerTemplate* row);
int clampStars(int stars);

// Right answers in percent of the answered ones, truncated; 0 when nothing was answered.
int rightRate(int right, int wrong);

// The next value a count-up shows on its way from current to target: 10 more, never past the
// target, and never overflowing.
int countUp(int current, int target);

// The seconds a clock shows with `remaining` seconds left: the integer part, 0 below 0.
int shownSeconds(float remaining);

// The overall number of a tollgate: (big - 1) x 10 + small.
int tollgateLabel(int bigTollgate, int smallTollgate);

// Records a guest's finished challenge game from GameInfo's counts: computes the stars and
// keeps the better result in the save and the cached progress. Returns the stars.
int recordGuestResult();

// Which of the four teacher's comments (0 to 3) a big tollgate's result selects: the stars of
// its last small tollgate.
int commentIndex(int finalStars);

// The free-mode box threshold of a plan row's question range [a, b): a uniform integer from a to
// b - 1 (a when b <= a); -1, which no question number matches, when the range has fewer than two
// entries or they are not numbers.
int boxThreshold(const std::vector<std::string>& questionRange);

// The box won by one draw over a plan row's ids and weights, walked side by side as far as both
// reach; "" when none wins.
std::string drawBox(const std::vector<std::string>& boxIds, const std::vector<std::string>& weights);

// A decimal text as an int; 0 when it is not one.
int toInt(const std::string& text);

// The stamina is short for a game: the buy-stamina prompt opens over the screen (a toast says so
// where it can't be built).
void staminaShort(engine::Node* screen, int sceneId);

}  // namespace QuizRules
