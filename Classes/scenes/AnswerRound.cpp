/*
 * Runs one quiz game: it picks questions, times and scores the answers, and handles item uses and
 * won boxes. nextQuestion opens a question, answer or tick closes it through settle, and isOver
 * then tells whether another may follow. The flag answered keeps a question from being settled
 * twice. Results go to the shared GameInfo, which the constructor resets, so a new round wipes the
 * counts of the one before. Item uses are asynchronous: pressItem sends one and itemArrived judges
 * the reply.
 */
#include "scenes/AnswerRound.h"

#include <algorithm>

#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "data/DateTemplate.h"
#include "data/DrdtzymsTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "engine/base/Log.h"
#include "engine/base/RefArray.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/TollgateMessages.h"
#include "scenes/Question.h"
#include "scenes/QuestionManager.h"
#include "scenes/QuizRules.h"
#include "service/ItemManager.h"
#include "service/Service.h"

namespace {
const char* const kTutorialQuestions[] = {"questions_10000020", "questions_10000051"};
}

AnswerRound::AnswerRound(QuestionManager* bank_)
    : bank(bank_ != nullptr ? bank_ : QuestionManager::shareQuestionManager()) {
    GameInfo* info = GameInfo::shareGameInfo();
    // Any value other than kFree is taken as a challenge.
    singleMode = info->singleMode == kFree ? kFree : kChallenge;
    info->rightCount = 0;
    info->wrongCount = 0;
    info->roundScore = 0;
    // askedQuestions is not cleared with the rest, so questions from earlier games are still
    // passed to the bank when a new one is picked.
    info->answeredQuestions.clear();
    tollgate = QuizRules::tollgateRow(info->bigTollgate);
    if (isChallenge()) {
        // A missing row or a negative count gives 0, which makes the game unplayable. A positive
        // perGame therefore guarantees a tollgate row, and nextQuestion relies on that when it
        // reads questionLevel.
        perGame = tollgate != nullptr ? std::max(tollgate->questionCount, 0) : 0;
    } else {
        freePlanRows = DateTemplate::shareDateTemplate()->findDrdtzymsTemplate();
        // One threshold per plan row, in the same order, so index i means the same row in both
        // lists.
        for (const DrdtzymsTemplate* plan : freePlanRows)
            boxThresholds.push_back(QuizRules::boxThreshold(plan->questionRange));
    }
}

bool AnswerRound::playable() const {
    return !isChallenge() || perGame > 0;
}

// Resets the state of the question but leaves clockStopped alone. It starts out true and settle
// sets it again, so tick does nothing until setStopped(false) is called.
Question* AnswerRound::nextQuestion(bool teaching) {
    currentQuestion = nullptr;
    answered = false;
    elapsed = 0.f;
    warned = false;
    if (!playable())
        return nullptr;
    GameInfo* info = GameInfo::shareGameInfo();
    Question* chosen = nullptr;
    // questionNo still counts the earlier questions here, so 0 and 1 index the two tutorial ids.
    // An id the bank lacks falls through to the random pick.
    if (teaching && questionNo < 2)
        chosen = bank->findQuestionById(kTutorialQuestions[questionNo]);
    if (chosen == nullptr) {
        std::vector<Question*> candidates =
            isChallenge() ? bank->findQuestionsByType(-1, tollgate->questionLevel, info->askedQuestions)
                          : bank->findQuestionsByType(-1, info->askedQuestions);
        // A uniform pick is what shuffling and taking the first gives.
        if (!candidates.empty())
            chosen = candidates[PublicMethod::randomIndex(static_cast<int>(candidates.size()))];
    }
    if (chosen == nullptr) {
        engine::logWarning("AnswerRound: no question to ask, the game ends");
        return nullptr;
    }
    currentQuestion = chosen;
    // Raised only once a question is found, so a failed pick leaves the count as it was.
    ++questionNo;
    return chosen;
}

std::vector<std::pair<int, std::string>> AnswerRound::options(bool teaching) const {
    std::vector<std::pair<int, std::string>> shown;
    if (currentQuestion == nullptr)
        return shown;
    // questionNo has already been raised by nextQuestion, so the tutorial questions are 1 and 2
    // here, against 0 and 1 there.
    if (teaching && questionNo <= 2) {
        for (int n = 1; n <= 2; ++n) shown.emplace_back(n, currentQuestion->answer(n));
        return shown;
    }
    for (engine::Ref* object : *currentQuestion->getRandomAnswer()) {
        auto* option = static_cast<AnswerObj*>(object);
        // The answer's own number goes along with the text, so a shuffled display still gives
        // answer() the number it compares with rightAnswer.
        shown.emplace_back(option->number, option->text);
    }
    return shown;
}

// Needs a current question; both callers check for one first. It records the choice and stops the
// clock, while counts and score are left to the callers.
void AnswerRound::settle(int chosen) {
    GameInfo* info = GameInfo::shareGameInfo();
    answered = true;
    clockStopped = true;
    warned = false;
    currentQuestion->chosenAnswer = chosen;
    info->askedQuestions.push_back(currentQuestion);
    info->answeredQuestions.push_back(AnsweredQuestion{currentQuestion, chosen});
}

AnswerRound::Settled AnswerRound::answer(int number) {
    if (answered || currentQuestion == nullptr)
        return Settled::kNone;
    GameInfo* info = GameInfo::shareGameInfo();
    const bool right = number == currentQuestion->rightAnswer;
    const SingleAnswerTemplate* scoring =
        isChallenge() ? tollgate : QuizRules::freeScoringRow(currentQuestion->grade);
    if (right && !isChallenge())
        checkProduceBox();
    score += QuizRules::pointsFor(right, scoring, !isChallenge());
    settle(number);
    if (right) {
        ++info->rightCount;
        // A right answer takes back one standing miss, never going below 0. With 2 misses, one
        // right answer leaves 1, and two more wrong ones make 3.
        missCount = std::max(missCount - 1, 0);
    } else {
        ++info->wrongCount;
        ++missCount;
    }
    info->roundScore = score;
    return right ? Settled::kRight : Settled::kWrong;
}

// While teaching, the full time is returned, so the clock cannot run out. elapsed still grows in
// tick and counts again once teaching is off.
float AnswerRound::remaining(bool teaching) const {
    return teaching ? static_cast<float>(QuizRules::kClockSeconds)
                    : static_cast<float>(QuizRules::kClockSeconds) - elapsed;
}

AnswerRound::Tick AnswerRound::tick(float dt, bool teaching) {
    if (clockStopped || answered || currentQuestion == nullptr)
        return Tick::kNone;
    if (dt > 0.f)
        elapsed += dt;
    const float left = remaining(teaching);
    // Checked before the warning, so a long step can end the question without one: 19.5 s elapsed
    // plus 0.6 s leaves -0.1 of 20 s and settles it with -1.
    if (left <= 0.f) {
        ++missCount;
        ++GameInfo::shareGameInfo()->wrongCount;
        settle(-1);
        return Tick::kTimeOut;
    }
    if (left <= static_cast<float>(QuizRules::kWarningSeconds) && !warned) {
        warned = true;
        return Tick::kWarning;
    }
    return Tick::kNone;
}

void AnswerRound::setStopped(bool stop) {
    clockStopped = stop;
    // Stopping re-arms the warning, so it sounds again after a pause.
    if (stop)
        warned = false;
}

void AnswerRound::restartClock() {
    elapsed = 0.f;
}

bool AnswerRound::isOver() const {
    if (!playable())
        return true;
    if (isChallenge())
        return questionNo >= perGame;
    return missCount >= QuizRules::kMissesToLose;
}

AnswerRound::ItemPress AnswerRound::pressItem(const std::string& itemId, bool usable) {
    if (itemPending || answered || currentQuestion == nullptr || !usable)
        return ItemPress::kIgnored;
    int& uses = itemId == QuizRules::kFlowerId ? flowerUses : hourglassUses;
    // Counts presses and not sent uses: a press without the item in the bag counts too. With a
    // limit of 3, the fourth press makes 4 and gets the tip.
    ++uses;
    if (uses > QuizRules::kItemUsesPerGame) {
        PopupHost::showTip("每局只能使用" + std::to_string(QuizRules::kItemUsesPerGame) + "次");
        return ItemPress::kLimitReached;
    }
    const ItemInfo* item = ItemManager::findItemByTemplateId(itemId);
    if (item == nullptr)
        return ItemPress::kNotInBag;
    Service::shareService()->sendUseItemRequest(itemId, 1, item->slot);
    itemPending = true;
    itemForQuestion = questionNo;
    return ItemPress::kSent;
}

bool AnswerRound::itemArrived(const std::string& itemId) {
    // Both values are read before the flag is cleared. Clearing it for a refusal too lets the next
    // press through.
    const bool wasPending = itemPending;
    const int sentFor = itemForQuestion;
    itemPending = false;
    if (itemId.empty() || itemId == QuizRules::kScrollId)
        return false;
    // A use sent on question 4 whose reply arrives on question 5 gives false, so it cannot act on
    // the wrong question.
    return wasPending && sentFor == questionNo && !answered && currentQuestion != nullptr;
}

bool AnswerRound::sendRevive() {
    const ItemInfo* item = ItemManager::findItemByTemplateId(QuizRules::kScrollId);
    if (item == nullptr)
        return false;
    // Does not set itemPending or count as a press; the misses stay until revived() is called.
    Service::shareService()->sendUseItemRequest(QuizRules::kScrollId, 1, item->slot);
    return true;
}

void AnswerRound::revived() {
    missCount = 0;
}

void AnswerRound::checkProduceBox() {
    for (std::size_t i = 0; i < boxThresholds.size() && i < freePlanRows.size(); ++i) {
        // Called before the next question is picked, so questionNo is the one just answered
        // rightly. A threshold question answered wrongly yields no box.
        if (boxThresholds[i] != questionNo)
            continue;
        const DrdtzymsTemplate* plan = freePlanRows[i];
        const std::string box = QuizRules::drawBox(plan->boxIds, plan->boxWeights);
        if (!box.empty())
            wonBoxIds.push_back(box);
        // The first matching row ends the search even if its draw was empty, so one question gives
        // one box at most.
        return;
    }
}

std::vector<QuestionAnswer*> AnswerRound::finishAnswers() const {
    std::vector<QuestionAnswer*> answers;
    for (const AnsweredQuestion& entry : GameInfo::shareGameInfo()->answeredQuestions) {
        if (entry.question == nullptr)
            continue;
        // Each call allocates a fresh set of records, so a second call needs its own hand-over.
        // The number comes from the entry, which keeps -1 for a time-out.
        auto* record = new QuestionAnswer();
        record->questionId = entry.question->id;
        record->answerNo = entry.chosenAnswer;
        record->questionType = entry.question->type;
        record->seconds = 0;
        answers.push_back(record);
    }
    return answers;
}
