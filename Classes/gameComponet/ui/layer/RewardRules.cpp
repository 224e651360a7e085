/*
 * Turns table rows and server lists into plain values for the achievement and reward windows. The
 * functions keep no state. Numbers in text go through readInt, and a bad entry is skipped with a
 * logged warning, so one faulty reward does not cost the row its others.
 */
#include "gameComponet/ui/layer/RewardRules.h"

#include "app/TextPieces.h"
#include "data/AchievementTemplate.h"
#include "data/ChsxTemplate.h"
#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/base/Log.h"
#include "net/messages/AchievementMessages.h"

namespace rewardrules {

std::string targetText(const AchievementTemplate& row) {
    if (row.goals.empty())
        return "";
    return (row.goalKind == 9 || row.goalKind == 10) ? row.goals.back() : row.goals.front();
}

bool readInt(const std::string& text, long long& out) { return textpieces::readInt(text, out); }

// Example: progress 3 against "8" gives 37.5, and 12 against "8" is held to 100.
float progressPercent(int progress, const std::string& target) {
    long long goal = 0;
    if (!readInt(target, goal) || goal <= 0 || progress <= 0)
        return 0.f;
    // Computed in double, since progress * 100 could overflow an int.
    const double percent = static_cast<double>(progress) * 100.0 / static_cast<double>(goal);
    return percent > 100.0 ? 100.f : static_cast<float>(percent);
}

// The result points at the caller's objects and owns nothing, so it must not outlive them.
std::vector<const Achievement*> reached(const std::vector<Achievement*>& list) {
    std::vector<const Achievement*> out;
    for (const Achievement* a : list)
        if (a && a->state == 1)
            out.push_back(a);
    return out;
}

const Achievement* findState(const std::vector<Achievement*>& list, const std::string& id) {
    for (const Achievement* a : list)
        if (a && a->achievementId == id)
            return a;
    return nullptr;
}

namespace {

// The amount in the second entry of a gold or crystal list, if it is a number.
bool amountOf(const std::vector<std::string>& list, long long& amount) {
    // The size is tested before list[1] is read; `amount` is meaningful only when this returns
    // true.
    return list.size() >= 2 && readInt(list[1], amount) && amount > 0;
}

}  // namespace

std::vector<RewardPanel> rewardPanels(const AchievementTemplate& row) {
    DateTemplate* tables = DateTemplate::shareDateTemplate();
    std::vector<RewardPanel> panels;
    // Panels follow the row's order, and a kind listed twice gives its panels twice.
    for (const std::string& kind : row.rewardKinds) {
        if (kind == "1") {
            // The row names the title by type, while the panel carries the id of the title found.
            const ChsxTemplate* title = tables->findChsxTemplateByType(row.titleReward);
            if (!title) {
                engine::logWarning("achievement %s: no title %s", row.id.c_str(), row.titleReward.c_str());
                continue;
            }
            panels.push_back({RewardPanel::kTitle, title->id, title->name, "", title->icon + ".png"});
        } else if (kind == "2") {
            for (const std::string& entry : row.itemRewards) {
                const std::string::size_type colon = entry.find(':');
                // "1001:5" gives id "1001" and count 5. Without a colon, substr(0, npos) takes the
                // whole entry as the id and the count stays 1. "1001:" has an empty count, which
                // is not a number, so the entry is skipped.
                const std::string id = entry.substr(0, colon);
                long long count = 1;
                if (colon != std::string::npos && (!readInt(entry.substr(colon + 1), count) || count <= 0)) {
                    engine::logWarning("achievement %s: bad item reward %s", row.id.c_str(), entry.c_str());
                    continue;
                }
                const PropTemplate* item = tables->findPropTemplateById(id);
                if (!item) {
                    engine::logWarning("achievement %s: no item %s", row.id.c_str(), id.c_str());
                    continue;
                }
                panels.push_back({RewardPanel::kItem, id, item->name, "x" + std::to_string(count),
                                  "items/" + item->icon + ".png"});
            }
        } else if (kind == "3" || kind == "4") {
            // Gold and crystals share one path; the flag picks the list, the name and the picture.
            const bool gold = kind == "3";
            long long amount = 0;
            if (!amountOf(gold ? row.goldReward : row.crystalReward, amount)) {
                engine::logWarning("achievement %s: reward kind %s without an amount", row.id.c_str(), kind.c_str());
                continue;
            }
            panels.push_back({gold ? RewardPanel::kGold : RewardPanel::kCrystal, "", gold ? "金币" : "水晶",
                              "x" + std::to_string(amount),
                              gold ? "achievementUI/jinbi-3.png" : "achievementUI/zuanshi-3.png"});
        }
    }
    return panels;
}

// Lets a count list be shorter than its id list: with counts {5}, index 0 gives 5 and index 1
// gives 1.
int countAt(const std::vector<int>& counts, std::size_t i) {
    return i < counts.size() ? counts[i] : 1;
}

// Example: 0 gives 1, 4 stays 4 and 9 gives 7.
int todayOfStreak(int streak) {
    return streak < 1 ? 1 : (streak > 7 ? 7 : streak);
}

}  // namespace rewardrules
