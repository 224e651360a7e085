/*
 * Holds one quiz question with up to six answers and picks which of them to show. Question::create
 * copies the fields in through init; getRandomAnswer then wraps the non-empty answers in AnswerObj
 * records, trims them to four and shuffles them. Each record keeps its original number, so a
 * choice can be compared with rightAnswer whatever the display order.
 */
#include "scenes/Question.h"

#include <vector>

#include "app/PublicMethod.h"
#include "engine/base/RefArray.h"

AnswerObj* AnswerObj::create() {
    auto* option = new AnswerObj();
    option->autorelease();
    return option;
}

AnswerObj* AnswerObj::create(int number, const std::string& text) {
    AnswerObj* option = create();
    option->number = number;
    option->text = text;
    return option;
}

Question* Question::create(const std::string& id, const std::string& text, const std::string& answer1,
                           const std::string& answer2, const std::string& answer3,
                           const std::string& answer4, const std::string& answer5,
                           const std::string& answer6, int rightAnswer, int type, int grade,
                           const std::string& explanation, int kind) {
    auto* question = new Question();
    const bool ok = question->init(id, text, answer1, answer2, answer3, answer4, answer5, answer6,
                                   rightAnswer, type, grade, explanation, kind);
    return engine::autoreleasedIfInitialised(question, ok);
}

bool Question::init(const std::string& id_, const std::string& text_, const std::string& answer1,
                    const std::string& answer2, const std::string& answer3, const std::string& answer4,
                    const std::string& answer5, const std::string& answer6, int rightAnswer_, int type_,
                    int grade_, const std::string& explanation_, int kind_) {
    id = id_;
    text = text_;
    answers[0] = answer1;
    answers[1] = answer2;
    answers[2] = answer3;
    answers[3] = answer4;
    answers[4] = answer5;
    answers[5] = answer6;
    rightAnswer = rightAnswer_;
    type = type_;
    grade = grade_;
    explanation = explanation_;
    kind = kind_;
    // Zero means not answered yet; -1 is taken by a timeout.
    chosenAnswer = 0;
    return true;
}

// Numbers start at 1, so answer(1) reads answers[0]. The static string gives out-of-range numbers
// something that outlives the call, since a reference is returned.
const std::string& Question::answer(int number) const {
    static const std::string none;
    return number >= 1 && number <= kAnswerCount ? answers[number - 1] : none;
}

engine::RefArray* Question::getRandomAnswer() const {
    engine::RefArray* all = engine::RefArray::create();
    for (int n = 1; n <= kAnswerCount; ++n) {
        // Empty answers are skipped but the numbering is kept: with answer 2 empty, the options
        // carry 1, 3, 4 and so on.
        if (!answers[n - 1].empty())
            all->addObject(AnswerObj::create(n, answers[n - 1]));
    }
    if (all->count() <= 4)
        return PublicMethod::randomSortArray(all);

    AnswerObj* right = nullptr;
    std::vector<AnswerObj*> wrong;
    for (engine::Ref* object : *all) {
        auto* option = static_cast<AnswerObj*>(object);
        if (option->number == rightAnswer && right == nullptr)
            right = option;
        else
            wrong.push_back(option);
    }
    // The lowest-numbered wrong answer (index 0) always stays; indices from 1 are dropped until
    // three wrong ones are left.
    // A row whose right number names no answer shows four wrong ones (the data is assumed
    // consistent; this only keeps the count of options).
    const std::size_t keep = right != nullptr ? 3 : 4;
    // With six answers and a valid right one there are five wrong ones, so two are dropped to
    // reach three.
    while (wrong.size() > keep) {
        const int last = static_cast<int>(wrong.size()) - 1;
        // The draw between 1 and last + 1 is cut to a whole number. The clamp turns a draw of
        // exactly last + 1 into last, so the erase stays inside the vector and index 0 is spared.
        const int index = static_cast<int>(PublicMethod::randomRange(1.f, static_cast<float>(last + 1)));
        wrong.erase(wrong.begin() + (index < 1 ? 1 : index > last ? last : index));
    }
    engine::RefArray* shown = engine::RefArray::create();
    for (AnswerObj* option : wrong) shown->addObject(option);
    if (right != nullptr)
        shown->addObject(right);
    // The right answer was appended last, so without this shuffle its place would give it away.
    return PublicMethod::randomSortArray(shown);
}
