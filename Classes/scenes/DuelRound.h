#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "scenes/DuelObjects.h"

class Question;
class QuestionManager;
struct GameMultiAnswerNotify;
struct QuestionAnswer;

// One duel question as the server gave it: its id, the number echoed back as the answer's type,
// and the answer numbers in display order (at most four, each 1 to 6).
struct DuelQuestion {
    std::string id;
    int type = 0;
    std::vector<int> order;
};

// What the duel says to the game server; the screen sends through Service, tests record.
class DuelLink {
public:
    virtual ~DuelLink() = default;
    virtual void sendAnswer(int isEnd, const std::string& questionId, int answerNo, int type, int seconds) = 0;
    virtual void sendSettlement() = 0;
    virtual void sendCancel(const std::string& itemId) = 0;
    virtual void sendUseItem(const std::string& itemId, int slot) = 0;
};

// The duel without its screen: the questions copied from the accepted challenge, the 20-second
// clock, both answers and their scores, the replay of the rival's answers at the rival's own
// time, the speech-bubble schedule and the items' counters and cooldowns. The screen feeds it
// ticks, taps and replies and draws what the tick reports.
class DuelRound {
public:
    static constexpr float kQuestionSeconds = 20.f;
    static constexpr float kSettleSeconds = 1.0f;
    static constexpr float kRevealSlack = 0.1f;
    static constexpr int kMaxOptions = 4;
    static constexpr int kFlowerUses = 3;
    static constexpr float kCooldownSeconds = 20.f;
    static constexpr float kEffectSeconds = 15.f;
    // With no 10108 this long after the player's last answer, the duel gives up waiting.
    static constexpr float kResultWaitSeconds = 30.f;

    // What one tick of the duel logic brought about (bits).
    enum TickEvent {
        kTimeOut = 1,          // the player's clock ran out: the time-out answer went out
        kWarningTick = 2,      // the warning tick sound starts
        kMyGlow = 4,           // the player's warning glow, once a question
        kRivalGlow = 8,        // the rival's warning glow, once a question
        kRivalScored = 16,     // the rival's revealed answer was scored (flag rivalRightNow)
        kSettled = 32,         // both answered: mark the rival, show the options, next in 1 s
        kMyBubble = 64,        // a bubble is due on the player's side (myBubbleKind)
        kRivalBubble = 128,    // a bubble is due on the rival's side (rivalBubbleKind)
        kResultLost = 256,     // the result did not come: leave the duel
    };

    // The questions are copied: a later challenge replacing the cached notify changes nothing.
    DuelRound(const GameMultiAnswerNotify* notify, DuelLink& link, const QuestionManager* bank);

    // ---- questions ----
    int questionCount() const { return static_cast<int>(questions.size()); }
    int questionIndex() const { return index; }
    const DuelQuestion* current() const { return currentQuestion2; }
    const Question* currentQuestion() const { return currentBankQuestion; }
    // Takes the next question; false when none is left (the last one stays, see After-last).
    // A question the bank lacks is answered -1 at once.
    bool startNextQuestion();
    // Clears the per-question state (also at build).
    void resetInit();

    // ---- the player ----
    // The player's answer (-1: the time-out). False when no question is open or it was answered.
    bool answer(int answerNo);
    bool answered() const { return hasAnswered; }
    bool optionsOpen() const { return open; }
    int chosenAnswer() const { return chosen; }
    bool myRight() const { return myRightFlag; }
    float elapsed() const { return clock; }
    int myScore() const { return mine; }
    int rivalScore() const { return theirs; }
    // The points of an answer: 0 when wrong, else the first score row reached by the seconds left.
    int getScore(const std::string& questionId, int answerNo, int secondsLeft) const;
    // Score bars: per cent of the highest score the duel can reach, clamped to 0..100.
    int scorePercent(int score) const;

    // ---- the duel logic tick (updateLogic) and the replay (onNpcFighterTimer) ----
    int tick(float dt);
    void replayTick(float dt);
    // 1.0 s after settling: the next question. False when the list is exhausted.
    bool next();
    bool settled() const { return isSettled; }
    bool finished() const { return resultArrived; }
    // 10108: the logic stops for good.
    void result();

    // ---- the rival ----
    // 10107. Returns true when the rival just went offline (the screen shows the message).
    bool rivalPush(int result, const QuestionAnswer* answer);
    const QuestionAnswerObj* revealedForCurrent() const;
    bool rivalRight() const { return rivalRightFlag; }
    bool rivalOnline() const { return online; }
    std::size_t pendingCount() const { return pending.size(); }
    float rivalClockPercent() const;
    bool rivalRightNow = false;  // of the last kRivalScored

    // ---- bubbles ----
    float bubbleClock() const { return bubbles; }
    int myBubbleKind = -1;
    int rivalBubbleKind = -1;

    // ---- items ----
    // Flower tap: true when a use request went out. `visibleOptions` counts the shown options;
    // `tooMany` is set on the fourth counted tap.
    bool flowerTap(int visibleOptions, int flowerSlot, bool& tooMany);
    // The reply: true when the flower may hide an option of the question it was asked for.
    bool flowerAnswered(const std::string& itemId);
    int flowerTaps() const { return flowerCount; }
    bool flowerPending() const { return flowerWaiting; }
    // A throw asks first; its animation and cooldown wait for the item reply.
    bool throwItem(const std::string& itemId, int slot);
    // The reply for a throw: the id that may play now, or "" (refused or nothing pending).
    std::string throwAnswered(const std::string& itemId);
    const std::string& pendingThrow() const { return throwWaiting; }
    // A 2001 (or any refusal without an item reply) ends every wait for a reply.
    void clearPending();
    bool isCding() const { return cooldownLeft > 0.f; }
    void startCooldown() { cooldownLeft = kCooldownSeconds; }
    float cooldownElapsed() const { return kCooldownSeconds - cooldownLeft; }
    // Returns true when the cooldown ended in this step.
    bool cooldownTick(float dt);
    // The id of the effect over the player a cancel names, sent once per effect.
    void effectShown(const std::string& itemId);
    void cancelEffect(const std::string& itemId);

private:
    static int usedSeconds(const QuestionAnswerObj& answer);
    void settleRival(bool withEffect, int& events);
    void reveal(QuestionAnswerObj* answer);
    bool isPast(int position) const;
    bool isCurrent(int position) const;
    // The first question with that id, from the current one on, the rival has not answered yet.
    int positionFor(const std::string& questionId) const;

    DuelLink& link;
    const QuestionManager* bank;
    std::vector<DuelQuestion> questions;
    int index = 0;
    const DuelQuestion* currentQuestion2 = nullptr;
    const Question* currentBankQuestion = nullptr;
    float clock = 0.f;
    int mine = 0;
    int theirs = 0;
    bool hasAnswered = false;
    bool open = false;
    int chosen = 0;
    bool myRightFlag = false;
    bool rivalRightFlag = false;
    bool online = true;
    bool isSettled = false;
    bool resultArrived = false;
    bool settlementSent = false;
    bool lastAnswerSent = false;
    float resultWait = 0.f;
    bool warningArmed = true;
    bool myGlowShown = false;
    bool rivalGlowShown = false;
    bool rivalScored = false;
    std::vector<engine::RefPtr<QuestionAnswerObj>> revealed;
    std::vector<engine::RefPtr<NPCObjec>> pending;
    std::vector<bool> rivalAnswered;  // per question: a rival answer is pending or revealed
    float replayClock = 0.f;
    float bubbles = 0.f;
    engine::RefPtr<TipObj> myTip;
    engine::RefPtr<TipObj> rivalTip;
    int flowerCount = 0;
    bool flowerWaiting = false;
    int flowerQuestion = -1;
    std::string throwWaiting;
    float cooldownLeft = 0.f;
    std::vector<std::string> cancelsDue;  // effects over the player not yet cancelled
};
