#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class RefArray;
}

// One option as shown: the answer's own number (1 to 6) within its question and its text
// (a picture name for picture questions). Made fresh for every showing.
class AnswerObj : public engine::Ref {
public:
    static AnswerObj* create();
    static AnswerObj* create(int number, const std::string& text);

    int number = 0;
    std::string text;
};

// One question of the bank, shared by every game of the run.
class Question : public engine::Ref {
public:
    static constexpr int kAnswerCount = 6;
    static constexpr int kPictureKind = 1;

    static Question* create(const std::string& id, const std::string& text, const std::string& answer1,
                            const std::string& answer2, const std::string& answer3,
                            const std::string& answer4, const std::string& answer5,
                            const std::string& answer6, int rightAnswer, int type, int grade,
                            const std::string& explanation, int kind);
    bool init(const std::string& id, const std::string& text, const std::string& answer1,
              const std::string& answer2, const std::string& answer3, const std::string& answer4,
              const std::string& answer5, const std::string& answer6, int rightAnswer, int type,
              int grade, const std::string& explanation, int kind);

    // The options to show, in display order: all of them when there are four or fewer; of five
    // or six, the right one, the lowest-numbered wrong one and two more wrong ones drawn at
    // random. Autoreleased array of AnswerObj.
    engine::RefArray* getRandomAnswer() const;

    // Answer n (1 to 6); empty outside that range.
    const std::string& answer(int number) const;
    bool isPicture() const { return kind == kPictureKind; }

    std::string id;
    std::string text;
    std::string answers[kAnswerCount];
    int rightAnswer = 0;
    int grade = 0;
    int type = 0;
    // The answer last chosen for this question in any game (-1 timed out, 0 never answered).
    // A question asked twice in a run keeps only the later one here; a game's own record of
    // what was answered is GameInfo::answeredQuestions.
    int chosenAnswer = 0;
    int kind = 0;
    std::string explanation;
};
