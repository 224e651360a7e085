/*
 * Keeps the rules, clocks and scores of one duel, apart from its drawing: tick returns a set of
 * event bits for the caller to show, and outgoing messages go through the link. The caller opens a
 * question with startNextQuestion or next, then drives tick and replayTick. A rival answer enters
 * through rivalPush and is either revealed at once or kept pending until replayTick has counted
 * out its delay. When both sides have answered, tick settles the question and then stands still
 * until the next one. The index is raised as a question starts, so the running question sits at
 * index - 1.
 */
#include "scenes/DuelRound.h"

#include <algorithm>

#include "data/DateTemplate.h"
#include "data/DzJfTemplate.h"
#include "engine/base/Log.h"
#include "net/messages/DuelMessages.h"
#include "scenes/Question.h"
#include "scenes/QuestionManager.h"

// ---- the duel's small records ----

QuestionAnswerObj* QuestionAnswerObj::create(const QuestionAnswer& answer) {
    // The position is not part of the server's record and stays -1 until rivalPush has matched the
    // answer to a question.
    auto* obj = new QuestionAnswerObj();
    obj->questionId = answer.questionId;
    obj->answerNo = answer.answerNo;
    obj->seconds = answer.seconds;
    obj->type = answer.questionType;
    obj->autorelease();
    return obj;
}

NPCObjec* NPCObjec::create(QuestionAnswerObj* answer, float delay) {
    auto* obj = new NPCObjec();
    obj->answer = answer;
    obj->delay = delay;
    obj->autorelease();
    return obj;
}

CDObject* CDObject::create(float elapsed, float duration, engine::Node* progressTimer) {
    auto* obj = new CDObject();
    obj->elapsed = elapsed;
    obj->duration = duration;
    // A bare pointer: the record does not keep the timer node alive.
    obj->progressTimer = progressTimer;
    obj->autorelease();
    return obj;
}

TipObj* TipObj::create() {
    auto* obj = new TipObj();
    obj->autorelease();
    return obj;
}

// ---- the duel ----

DuelRound::DuelRound(const GameMultiAnswerNotify* notify, DuelLink& link, const QuestionManager* bank)
    : link(link), bank(bank), myTip(TipObj::create()), rivalTip(TipObj::create()) {
    // A null notify gives the same duel as an empty one: no questions, and just the wait for the
    // result.
    if (notify != nullptr) {
        for (const Question2* q : notify->questions) {
            if (q == nullptr)
                continue;
            DuelQuestion copy;
            copy.id = q->questionId;
            copy.type = q->questionType;
            // The layout has four option slots; further numbers would have nowhere to go.
            for (int number : q->answerOrder) {
                if (static_cast<int>(copy.order.size()) == kMaxOptions)
                    break;
                copy.order.push_back(number);
            }
            // While a question runs, currentQuestion2 points into this vector, so it must not grow
            // or shrink after the constructor.
            questions.push_back(std::move(copy));
        }
    }
    // Without questions the player has nothing to answer: only the result, or its time-out, ends it.
    lastAnswerSent = questions.empty();
    rivalAnswered.assign(questions.size(), false);
    resetInit();
}

// Resets what belongs to one question's display and replay. The question clock, hasAnswered and
// the scores are left alone, so callers deal with those themselves.
void DuelRound::resetInit() {
    replayClock = 0.f;
    bubbles = 0.f;
    myTip->resetObj();
    rivalTip->resetObj();
    // The rival's first bubble is due at 7 s, the player's at 5 s, so the two do not open
    // together.
    rivalTip->time += 2.f;
    myRightFlag = false;
    rivalRightFlag = false;
    isSettled = false;
}

bool DuelRound::startNextQuestion() {
    myGlowShown = false;
    rivalGlowShown = false;
    rivalScored = false;
    currentQuestion2 = nullptr;
    currentBankQuestion = nullptr;
    resetInit();
    // With the list used up currentQuestion2 stays null, which makes answer and replayTick do
    // nothing.
    if (index >= questionCount())
        return false;
    currentQuestion2 = &questions[static_cast<std::size_t>(index)];
    ++index;
    // Both must be reset before the blank answer below: answer reads the clock and refuses when
    // hasAnswered is still set.
    clock = 0.f;
    hasAnswered = false;
    currentBankQuestion = bank != nullptr ? bank->findQuestionById(currentQuestion2->id) : nullptr;
    open = true;
    if (currentBankQuestion == nullptr) {
        // Nothing to lay out or score: both sides move on with a blank answer.
        engine::logWarning("OnLineFightingScene: question %s is not in the bank; answered -1",
                           currentQuestion2->id.c_str());
        answer(-1);
    }
    // A rival answer that came before the question began counts from now.
    for (const auto& r : revealed) {
        if (isCurrent(r->position) && currentBankQuestion != nullptr)
            rivalRightFlag = r->answerNo == currentBankQuestion->rightAnswer;
    }
    return true;
}

// Zero for an unknown question, a wrong answer or a time without a table row. The row is looked up
// by the seconds left, not the seconds used.
int DuelRound::getScore(const std::string& questionId, int answerNo, int secondsLeft) const {
    const Question* q = bank != nullptr ? bank->findQuestionById(questionId) : nullptr;
    if (q == nullptr || answerNo != q->rightAnswer)
        return 0;
    const DzJfTemplate* row = DateTemplate::shareDateTemplate()->findDzJfTemplateByTime(secondsLeft);
    return row != nullptr ? row->score : 0;
}

// Measures a score against answering all questions right with the full time left. If the best row
// gives 20 points and there are 10 questions, the most is 200, and 150 points make 75. The product
// is taken as long long so that a large score cannot overflow.
int DuelRound::scorePercent(int score) const {
    const DzJfTemplate* best =
        DateTemplate::shareDateTemplate()->findDzJfTemplateByTime(static_cast<int>(kQuestionSeconds));
    const int most = best != nullptr ? best->score * std::max(questionCount(), 1) : 0;
    if (most <= 0)
        return 0;
    return std::clamp(static_cast<int>(static_cast<long long>(score) * 100 / most), 0, 100);
}

// The one way an answer leaves, for taps, time-outs and missing questions alike; -1 is the blank.
// It takes one answer per question and none after the result.
bool DuelRound::answer(int answerNo) {
    if (currentQuestion2 == nullptr || hasAnswered || resultArrived)
        return false;
    warningArmed = true;
    // Part seconds are dropped: at 3.7 s the server is told 3, and the score is looked up for
    // kQuestionSeconds minus 3.
    const int whole = static_cast<int>(clock);
    const int secondsLeft = std::max(0, static_cast<int>(kQuestionSeconds) - whole);
    myRightFlag = currentBankQuestion != nullptr && answerNo == currentBankQuestion->rightAnswer;
    if (myRightFlag)
        mine += getScore(currentQuestion2->id, answerNo, secondsLeft);
    chosen = answerNo;
    // The last question of the list ends the player's duel, also when the list is short.
    const bool last = index > 9 || index >= questionCount() || !online;
    link.sendAnswer(last ? 1 : 0, currentQuestion2->id, answerNo, currentQuestion2->type, whole);
    if (last)
        lastAnswerSent = true;
    hasAnswered = true;
    open = false;
    return true;
}

const QuestionAnswerObj* DuelRound::revealedForCurrent() const {
    if (currentQuestion2 == nullptr)
        return nullptr;
    for (const auto& r : revealed) {
        if (isCurrent(r->position))
            return r.get();
    }
    return nullptr;
}

float DuelRound::rivalClockPercent() const {
    const float left = kQuestionSeconds - clock;
    return left <= 0.f ? 0.f : left / kQuestionSeconds * 100.f;
}

int DuelRound::usedSeconds(const QuestionAnswerObj& answer) {
    // The rival's client reports its own time; beyond the question's clock it would hold the
    // reveal, and so the question, for ever.
    return std::clamp(answer.seconds, 0, static_cast<int>(kQuestionSeconds));
}

// Scores the rival once per question: tick may call this on many frames, and rivalScored stops the
// repeats. The effect is asked for while the player is still answering, and shown just for an
// answer that earned points.
void DuelRound::settleRival(bool withEffect, int& events) {
    const QuestionAnswerObj* rival = revealedForCurrent();
    if (rival == nullptr || rivalScored)
        return;
    const int left = static_cast<int>(kQuestionSeconds) - usedSeconds(*rival);
    const int points = getScore(rival->questionId, rival->answerNo, left);
    theirs += points;
    rivalScored = true;
    rivalRightNow = withEffect && points > 0;
    events |= kRivalScored;
}

int DuelRound::tick(float dt) {
    int events = 0;
    if (resultArrived)
        return 0;
    // Stands before the settled check, because the wait must go on after the last question has
    // settled. Comparing before and after the addition reports the lost result once.
    if (lastAnswerSent || settlementSent) {
        const bool wasWaiting = resultWait < kResultWaitSeconds;
        resultWait += dt;
        if (wasWaiting && resultWait >= kResultWaitSeconds) {
            engine::logWarning("OnLineFightingScene: no result %.0f s after the last answer", kResultWaitSeconds);
            events |= kResultLost;
        }
    }
    if (isSettled)
        return events;
    const QuestionAnswerObj* rival = revealedForCurrent();

    // The bubbles.
    bubbles += dt;
    const float left = kQuestionSeconds - clock;
    // Kinds 0 and 1 are for a side still thinking, with more than 8 s left or not; 2 and 3 follow
    // a right or wrong answer. Adding to the due time rather than resetting the clock gives
    // bubbles at 5, 10, 15 s.
    if (bubbles >= myTip->time) {
        if (!hasAnswered)
            myBubbleKind = left <= 8.0f ? 1 : 0;
        else
            myBubbleKind = myRightFlag ? 2 : 3;
        events |= kMyBubble;
        myTip->time += 5.f;
    }
    if (bubbles >= rivalTip->time) {
        if (rival == nullptr && left <= 8.0f) {
            rivalBubbleKind = 1;
            rivalTip->time += 7.f;
        } else if (rival == nullptr) {
            rivalBubbleKind = 0;
            rivalTip->time += 5.f;
        } else {
            rivalBubbleKind = rivalRightFlag ? 2 : 3;
            rivalTip->time += 5.f;
        }
        events |= kRivalBubble;
    }

    // The player's clock.
    if (!hasAnswered) {
        if (left <= 0.f) {
            // This sets hasAnswered, so the time-out is not repeated, and a rival answer already
            // revealed lets the question settle in this same tick.
            if (answer(-1))
                events |= kTimeOut;
        } else if (static_cast<int>(left) <= 10) {
            // The cast cuts off the fraction, so the warning starts just below 11 s left, not at
            // 10. The rival's glow further down likewise starts just below 6.
            if (warningArmed) {
                warningArmed = false;
                events |= kWarningTick;
            }
            if (!myGlowShown) {
                myGlowShown = true;
                events |= kMyGlow;
            }
        }
    }

    // The rival.
    if (rival != nullptr && !hasAnswered) {
        settleRival(true, events);
    } else if (rival == nullptr && left > 0.f && static_cast<int>(left) <= 5 && !rivalGlowShown) {
        rivalGlowShown = true;
        events |= kRivalGlow;
    }
    // Both answers are in. If the rival was scored on an earlier tick, the call adds nothing and
    // the question just closes.
    if (hasAnswered && rival != nullptr) {
        settleRival(false, events);
        isSettled = true;
        events |= kSettled;
    }
    // Advanced last, so the checks above saw the time as it stood when the tick began.
    clock += dt;
    return events;
}

bool DuelRound::next() {
    // Cleared here as well, because startNextQuestion returns before its own reset when no
    // question is left.
    hasAnswered = false;
    return startNextQuestion();
}

void DuelRound::result() {
    resultArrived = true;
    isSettled = true;
    // A use the server agrees to after the result would play its throw over the result.
    clearPending();
}

bool DuelRound::isCurrent(int position) const {
    return currentQuestion2 != nullptr && position >= 0 && position == index - 1;
}

// With index 3, position 2 is running, 0 and 1 are past, and 3 is still to come. An unplaced
// answer, at -1, counts as past, so replayTick drops it.
bool DuelRound::isPast(int position) const {
    return position < 0 || position < index - 1;
}

// The search begins at the running question. With questions A, B, A and the first one running, the
// first answer to A gets 0 and a second gets 2; once the third runs, an answer to B gets -1.
int DuelRound::positionFor(const std::string& questionId) const {
    for (int at = std::max(index - 1, 0); at < questionCount(); ++at) {
        const auto i = static_cast<std::size_t>(at);
        if (questions[i].id == questionId && !rivalAnswered[i])
            return at;
    }
    return -1;
}

void DuelRound::reveal(QuestionAnswerObj* obj) {
    revealed.emplace_back(obj);
    // For a question still to come the flag is left alone, and startNextQuestion sets it when that
    // question opens.
    if (isCurrent(obj->position))
        rivalRightFlag = currentBankQuestion != nullptr && obj->answerNo == currentBankQuestion->rightAnswer;
}

// True means the rival has gone offline; the other outcomes return false, whether the answer was
// taken or dropped.
bool DuelRound::rivalPush(int result, const QuestionAnswer* answered) {
    engine::log("答题应答");
    if (result == -1) {
        online = false;
        // One marker: a repeated offline notice must not settle the duel twice.
        if (hasAnswered && currentQuestion2 != nullptr && !settlementSent && !resultArrived) {
            settlementSent = true;
            link.sendSettlement();
        }
        return true;
    }
    if (result != 0 && result != 1)
        return false;
    if (answered == nullptr) {
        engine::logWarning("OnLineFightingScene: a rival answer without its record");
        return false;
    }
    // The rival answers the questions in order, each once: an answer belongs to the first question
    // with its id that the rival has not answered, so a question asked twice keeps both apart.
    const int position = positionFor(answered->questionId);
    if (position < 0) {
        engine::logWarning("OnLineFightingScene: rival answer for question %s dropped", answered->questionId.c_str());
        return false;
    }
    QuestionAnswerObj* obj = QuestionAnswerObj::create(*answered);
    obj->position = position;
    rivalAnswered[static_cast<std::size_t>(position)] = true;
    // The delay counts from now for the running question, and from the start for a later one. A
    // rival time of 9 s arriving at clock 4 waits 5 s; for a later question it waits the full 9.
    const float base = isCurrent(position) ? clock : 0.f;
    const float seconds = static_cast<float>(usedSeconds(*obj));
    if (seconds > base && seconds - base > kRevealSlack) {
        engine::log("qa->times:%d", obj->seconds);
        pending.emplace_back(NPCObjec::create(obj, seconds - base));
    } else {
        reveal(obj);
    }
    return false;
}

void DuelRound::replayTick(float dt) {
    if (currentQuestion2 == nullptr)
        return;
    // Answers of questions already gone can never be shown: they must not hold up the rest.
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const engine::RefPtr<NPCObjec>& p) { return isPast(p->answer->position); }),
                  pending.end());
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        // Answers to later questions keep waiting without moving the replay clock, which resetInit
        // sets to zero for each question.
        if (!isCurrent((*it)->answer->position))
            continue;
        replayClock += dt;
        if (replayClock >= (*it)->delay) {
            // Holds its own reference, because erasing the record drops the one that kept the
            // answer alive.
            engine::RefPtr<QuestionAnswerObj> answer = (*it)->answer;
            pending.erase(it);
            reveal(answer.get());
        }
        return;
    }
}

// ---- items ----

bool DuelRound::flowerTap(int visibleOptions, int flowerSlot, bool& tooMany) {
    tooMany = false;
    if (flowerWaiting || visibleOptions <= 1 || resultArrived)
        return false;
    ++flowerCount;
    if (flowerCount > kFlowerUses) {
        tooMany = true;
        return false;
    }
    if (flowerSlot < 0)
        return false;
    link.sendUseItem("35", flowerSlot);
    flowerWaiting = true;
    // Remembers the question the request was made in, for flowerAnswered to compare.
    flowerQuestion = index;
    return true;
}

bool DuelRound::flowerAnswered(const std::string& itemId) {
    const bool waited = flowerWaiting;
    flowerWaiting = false;
    // A reply that comes after its question has gone hides nothing of the next one.
    return waited && itemId == "35" && flowerQuestion == index && currentQuestion2 != nullptr && !hasAnswered;
}

// One throw at a time. The cooldown does not start here but when the server agrees, so a refused
// throw costs none.
bool DuelRound::throwItem(const std::string& itemId, int slot) {
    if (isCding() || !throwWaiting.empty() || resultArrived)
        return false;
    link.sendUseItem(itemId, slot);
    throwWaiting = itemId;
    return true;
}

std::string DuelRound::throwAnswered(const std::string& itemId) {
    if (throwWaiting.empty() || itemId != throwWaiting) {
        // An empty id ends the wait without a cooldown; the id of some other item leaves the wait
        // as it is.
        if (itemId.empty())
            throwWaiting.clear();
        return std::string();
    }
    throwWaiting.clear();
    startCooldown();
    return itemId;
}

void DuelRound::clearPending() {
    flowerWaiting = false;
    throwWaiting.clear();
}

// True just on the tick that ends the cooldown: with 0.05 s left and a step of 0.1 it returns
// true, and false on the next.
bool DuelRound::cooldownTick(float dt) {
    if (cooldownLeft <= 0.f)
        return false;
    cooldownLeft -= dt;
    if (cooldownLeft > 0.f)
        return false;
    cooldownLeft = 0.f;
    return true;
}

// An id is listed once however often its effect is shown, so cancelEffect sends one cancel for it
// and ignores ids that are not due.
void DuelRound::effectShown(const std::string& itemId) {
    if (std::find(cancelsDue.begin(), cancelsDue.end(), itemId) == cancelsDue.end())
        cancelsDue.push_back(itemId);
}

void DuelRound::cancelEffect(const std::string& itemId) {
    auto it = std::find(cancelsDue.begin(), cancelsDue.end(), itemId);
    if (it == cancelsDue.end())
        return;
    cancelsDue.erase(it);
    link.sendCancel(itemId);
}
