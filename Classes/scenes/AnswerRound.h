#pragma once

#include <string>
#include <vector>

class DrdtzymsTemplate;
class Question;
struct QuestionAnswer;
class QuestionManager;
class SingleAnswerTemplate;

// One single-player game without its screen: the questions asked, the clock, the standing
// misses, the score, the items and the free-mode boxes. AnswerScene shows it and turns taps,
// ticks and replies into calls; the results go to GameInfo as the game runs.
//
// A question is settled exactly once, by a tap or by the clock, whichever comes first; every
// later tap, time-out or item press on it does nothing.
class AnswerRound {
public:
    enum Mode { kChallenge = 1, kFree = 2 };
    enum class Settled { kNone, kRight, kWrong, kTimeOut };
    enum class Tick { kNone, kWarning, kTimeOut };
    enum class ItemPress { kIgnored, kSent, kNotInBag, kLimitReached };

    // Reads GameInfo's singleMode and bigTollgate and resets its counts for a new game. The bank
    // defaults to the shared one.
    explicit AnswerRound(QuestionManager* bank = nullptr);

    int mode() const { return singleMode; }
    bool isChallenge() const { return singleMode != kFree; }
    // A challenge game needs its tollgate row with at least one question.
    bool playable() const;

    // Picks and starts the next question (the clock from 20 s); null when there is none to ask,
    // which ends the game. While `teaching`, the first two questions are the tutorial's own
    // when the bank has them.
    Question* nextQuestion(bool teaching);
    // The options of the current question in display order (tutorial: answers 1 and 2).
    std::vector<std::pair<int, std::string>> options(bool teaching) const;

    // Settles the current question with a tapped option's answer number.
    Settled answer(int number);
    // Advances the clock by dt seconds; a time-out settles an unsettled question with -1.
    Tick tick(float dt, bool teaching);
    void setStopped(bool stop);
    bool stopped() const { return clockStopped; }
    float remaining(bool teaching) const;

    // Whether the game is over once the settled question's second has passed (challenge: all
    // questions asked; free: three misses standing).
    bool isOver() const;

    // Item buttons: counted against the three uses a game allows; a use is sent (1016) only
    // when the bag holds the item, and at most one is on its way at a time. `usable` is the
    // screen's own condition (the red flower needs two visible options).
    ItemPress pressItem(const std::string& itemId, bool usable);
    // The arrival of a use (empty id: refused). True when it acts on the question now on
    // screen: it is the one the use was sent for and it is still unsettled.
    bool itemArrived(const std::string& itemId);
    // Sends the revive scroll's use; false without a scroll in the bag.
    bool sendRevive();
    // A confirmed revive: the standing misses back to 0.
    void revived();
    // The hourglass: the clock starts again from 20 seconds.
    void restartClock();

    // The answers of the game in settle order, for the finish requests; the caller hands them
    // on to the send operation, which frees them.
    std::vector<QuestionAnswer*> finishAnswers() const;

    Question* current() const { return currentQuestion; }
    bool isSettled() const { return answered; }
    int questionNumber() const { return questionNo; }
    int questionsPerGame() const { return perGame; }
    int misses() const { return missCount; }
    int points() const { return score; }
    int flowerPresses() const { return flowerUses; }
    int hourglassPresses() const { return hourglassUses; }
    bool itemOnItsWay() const { return itemPending; }
    const std::vector<std::string>& boxesWon() const { return wonBoxIds; }
    const std::vector<int>& thresholds() const { return boxThresholds; }
    const SingleAnswerTemplate* row() const { return tollgate; }

private:
    void settle(int chosen);
    void checkProduceBox();

    QuestionManager* bank;
    int singleMode = kChallenge;
    const SingleAnswerTemplate* tollgate = nullptr;
    int perGame = 0;
    int questionNo = 0;
    int missCount = 0;
    int score = 0;
    Question* currentQuestion = nullptr;
    bool answered = false;
    float elapsed = 0.f;
    bool clockStopped = true;
    bool warned = false;
    int flowerUses = 0;
    int hourglassUses = 0;
    bool itemPending = false;
    int itemForQuestion = 0;  // the question number an item use was sent for
    std::vector<std::string> wonBoxIds;
    std::vector<int> boxThresholds;
    std::vector<DrdtzymsTemplate*> freePlanRows;
};
