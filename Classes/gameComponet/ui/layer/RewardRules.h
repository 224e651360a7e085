#pragma once

#include <string>
#include <vector>

class AchievementTemplate;
struct Achievement;

// What the achievements, titles and reward windows compute from the tables and the server's
// lists, apart from the drawing: each rule takes what the server or the pack says as untrusted
// text and gives a neutral value where it does not make sense.
namespace rewardrules {

// The goal an achievement is measured against: the last of its targets for goal kinds 9 and 10,
// the first for any other; "" when the row lists none.
std::string targetText(const AchievementTemplate& row);

// progress / target x 100 (real division), at most 100; 0 when the target is not a positive
// number, so a bad row shows an empty bar and never a NaN.
float progressPercent(int progress, const std::string& target);

// A whole decimal number; false for anything else ("", "12a", overflow).
bool readInt(const std::string& text, long long& out);

// The achievements of the list whose state is 1 (reached), in list order; null entries skipped.
std::vector<const Achievement*> reached(const std::vector<Achievement*>& list);

// The list's entry of that achievement id, or null.
const Achievement* findState(const std::vector<Achievement*>& list, const std::string& id);

// One reward panel of an achievement's details popup.
struct RewardPanel {
    enum Kind { kTitle = 1, kItem = 2, kGold = 3, kCrystal = 4 };
    Kind kind = kGold;
    std::string id;         // the title's or item's id
    std::string name;       // what "goldName" shows
    std::string countText;  // what "goldNum" shows ("" hides it)
    std::string picture;    // a sprite frame (titles) or a pack file (items, gold, crystals)
};

// The reward panels of a row in the order of its reward kinds. A title or item the tables lack, a
// gold or crystal list without its amount, an item entry without a count (taken as 1) or with one
// that is not a positive number, and an unknown kind are left out: nothing half-known is shown.
std::vector<RewardPanel> rewardPanels(const AchievementTemplate& row);

// The count for the i-th id of a reward: counts[i] when the count list reaches so far, else 1.
int countAt(const std::vector<int>& counts, std::size_t i);

// The day the login reward panel marks as today: the streak length held to 1 to 7, so that a
// streak the server counts past a week (or not at all) still shows a day to take.
int todayOfStreak(int streak);

}  // namespace rewardrules
