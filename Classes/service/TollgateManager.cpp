/*
 * Works out challenge-mode progress from the cached tollgate list and holds no state of its own.
 * Single records are found by a linear search on the big and small index, and the unlock rules
 * build on it: a small tollgate first asks whether its big one is open, and the test for a newly
 * opened one asks about its successor. Sums run over the same list, changeGuanKa writes into it,
 * and the map count and row lookup read DateTemplate instead.
 */
#include "service/TollgateManager.h"

#include <string>

#include "data/DateTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "net/messages/TollgateMessages.h"
#include "service/Service.h"

namespace {
GuanKaInfoNotify* progress() {
    // A missing reply or one of another type comes out of the cast as null, which the callers take
    // as no progress.
    return dynamic_cast<GuanKaInfoNotify*>(Service::shareService()->findResponseInStack("GuanKaInfoNotify"));
}
}  // namespace

std::vector<GuanKa*> TollgateManager::getAllGuanKa() {
    GuanKaInfoNotify* p = progress();
    return p ? p->guanKas.pointers() : std::vector<GuanKa*>();
}

GuanKa* TollgateManager::findGuanKaByBigAndSmall(int big, int small) {
    for (GuanKa* g : getAllGuanKa())
        if (g->bigIndex == big && g->smallIndex == small)
            return g;
    return nullptr;
}

bool TollgateManager::hasOpenBigTollgate(int big) {
    if (big == 1)
        return true;
    // One star on (2, 10) leaves big tollgate 3 shut, although one star is enough to open the next
    // small tollgate.
    const GuanKa* last = findGuanKaByBigAndSmall(big - 1, kSmallPerBig);
    return last != nullptr && last->star > 1;
}

bool TollgateManager::hasOpenSmallTollgate(int big, int small) {
    if (!hasOpenBigTollgate(big))
        return false;
    if (small == 1)
        return true;
    const GuanKa* before = findGuanKaByBigAndSmall(big, small - 1);
    return before != nullptr && before->star > 0;
}

bool TollgateManager::isNewOpenTollgate(int big, int small) {
    if (!hasOpenSmallTollgate(big, small))
        return false;
    if (small + 1 <= kSmallPerBig)
        return !hasOpenSmallTollgate(big, small + 1);
    // The successor of (2, 10) is (3, 1), which needs two stars there; with only one, (2, 10)
    // still counts as newly opened.
    if (big + 1 <= kBigCount)
        return !hasOpenSmallTollgate(big + 1, 1);
    return false;
}

int TollgateManager::findCurrentBigTollgate() {
    // Starting at 1 covers an empty list. A big tollgate counts only once it has a record, so two
    // stars on (1, 10) without a record for big 2 still give 1.
    int current = 1;
    for (GuanKa* g : getAllGuanKa())
        if (hasOpenBigTollgate(g->bigIndex) && g->bigIndex > current)
            current = g->bigIndex;
    return current;
}

int TollgateManager::getFinalScore(int big) {
    const GuanKa* g = findGuanKaByBigAndSmall(big, kSmallPerBig);
    return g ? g->score : 0;
}

int TollgateManager::getFinalStar(int big) {
    const GuanKa* g = findGuanKaByBigAndSmall(big, kSmallPerBig);
    return g ? g->star : 0;
}

int TollgateManager::getAvageScore(int big) {
    int64_t sum = 0;
    for (GuanKa* g : getAllGuanKa())
        if (g->bigIndex == big)
            sum += g->score;
    // The divisor is fixed, so small tollgates without a record count as zero: scores 90, 80 and
    // 75 give 245 / 10 = 24.
    return static_cast<int>(static_cast<double>(sum) / kSmallPerBig);
}

int TollgateManager::getMoneyCountByBigIndex(int big) {
    int64_t sum = 0;
    for (GuanKa* g : getAllGuanKa())
        if (g->bigIndex == big)
            sum += g->money;
    return static_cast<int>(sum);
}

int TollgateManager::getMaxBigTollgate() {
    int count = 0;
    for (SingleAnswerTemplate* row : DateTemplate::shareDateTemplate()->findAllSingleAnswerTemplate())
        if (row != nullptr && !row->mapName.empty())
            ++count;
    return count;
}

SingleAnswerTemplate* TollgateManager::getSingleAnswerTemplate(int big) {
    return DateTemplate::shareDateTemplate()->findSingleAnswerTemplateById(std::to_string(big));
}

void TollgateManager::changeGuanKa(const GuanKa* record) {
    GuanKaInfoNotify* p = progress();
    if (p == nullptr || record == nullptr)
        return;
    for (GuanKa* g : p->guanKas) {
        if (g->bigIndex == record->bigIndex && g->smallIndex == record->smallIndex) {
            // The stored money stays as it is; the given record's money is not read here or for a
            // new record.
            g->score = record->score;
            g->star = record->star;
            return;
        }
    }
    auto* added = new GuanKa();
    added->bigIndex = record->bigIndex;
    added->smallIndex = record->smallIndex;
    added->score = record->score;
    added->star = record->star;
    added->money = 0;
    p->guanKas.push_back(added);
}
