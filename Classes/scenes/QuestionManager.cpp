/*
 * Keeps the question bank and selects candidates that were not asked yet. initFrom turns table
 * rows into Question objects and gives questions with the same id one group number. select marks
 * the groups of the asked questions, then walks the bank once and returns what passes the type,
 * grade and group tests. When nothing passes, it hands the asked list back so that a game can go
 * on.
 */
#include "scenes/QuestionManager.h"

#include "app/GameContext.h"


#include "data/DateTemplate.h"
#include "data/QuestionTemplate.h"
#include "engine/base/Log.h"
#include "engine/base/RefArray.h"
#include "scenes/Question.h"

QuestionManager* QuestionManager::shareQuestionManager() {
    return GameContext::current().questionManager();
}

QuestionManager::QuestionManager() {
    // Created with new and not autoreleased, so the bank owns this reference until the destructor
    // releases it.
    questions = new engine::RefArray();
}

QuestionManager::~QuestionManager() {
    questions->release();
}

void QuestionManager::init() {
    initFrom(DateTemplate::shareDateTemplate()->findAllQuestionTemplate());
}

void QuestionManager::initFrom(const std::vector<QuestionTemplate*>& rows) {
    // The lookup tables are cleared along with the questions: they hold bare pointers and group
    // numbers that mean nothing for a new bank.
    questions->removeAllObjects();
    groupAt.clear();
    groupOfQuestion.clear();
    groupOfId.clear();
    for (const QuestionTemplate* row : rows) {
        Question* question =
            Question::create(row->id, row->text, row->answer1, row->answer2, row->answer3, row->answer4,
                             row->answer5, row->answer6, row->rightAnswer, row->questionType,
                             row->level, row->explanation, row->answerKind);
        if (question == nullptr)
            continue;
        // emplace inserts only when the id is new and otherwise returns the existing entry. The
        // size is read before the insertion, so ids a, b, a get groups 0, 1, 0, and the numbers
        // stay dense enough to index a vector.
        const int group = groupOfId.emplace(question->id, static_cast<int>(groupOfId.size())).first->second;
        // Grows in step with questions; select relies on groupAt[i] belonging to the question at
        // index i.
        groupAt.push_back(group);
        groupOfQuestion.emplace(question, group);
        questions->addObject(question);
    }
}

int QuestionManager::getQuestionCount() const {
    return static_cast<int>(questions->count());
}

Question* QuestionManager::questionAt(int index) const {
    // Only negative indexes are caught here; one past the end is left to objectAtIndex.
    return index < 0 ? nullptr : static_cast<Question*>(questions->objectAtIndex(index));
}

std::vector<Question*> QuestionManager::select(int type, const int* grade,
                                               std::vector<Question*>& used) const {
    // One mark per group, so asking any question of a group rules out its duplicates too.
    std::vector<char> excluded(groupOfId.size(), 0);
    for (const Question* asked : used) {
        if (asked == nullptr)
            continue;
        auto byQuestion = groupOfQuestion.find(asked);
        if (byQuestion != groupOfQuestion.end()) {
            excluded[byQuestion->second] = 1;
            continue;
        }
        // A question from elsewhere still excludes the bank's questions with its id.
        auto byId = groupOfId.find(asked->id);
        if (byId != groupOfId.end())
            excluded[byId->second] = 1;
    }
    std::vector<Question*> result;
    const std::vector<engine::Ref*>& all = questions->data();
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto* question = static_cast<Question*>(all[i]);
        if (type != -1 && question->type != type)
            continue;
        if (grade != nullptr && question->grade != *grade)
            continue;
        if (excluded[groupAt[i]] != 0)
            continue;
        result.push_back(question);
    }
    if (result.empty()) {
        engine::log("无可用题目，所以重复发题!!!");
        // Swapping moves the asked questions out without copying them. They are not tested against
        // type or grade again, and if used was empty as well the result is empty, which callers
        // must allow for.
        result.swap(used);
        used.clear();
    }
    return result;
}

std::vector<Question*> QuestionManager::findQuestionsByType(int type, int grade,
                                                            std::vector<Question*>& used) const {
    return select(type, &grade, used);
}

std::vector<Question*> QuestionManager::findQuestionsByType(int type, std::vector<Question*>& used) const {
    // The null grade pointer switches the grade test off, so no grade value has to be reserved for
    // "any".
    return select(type, nullptr, used);
}

std::vector<Question*> QuestionManager::findQuestionsByType(int type) const {
    std::vector<Question*> result;
    for (engine::Ref* object : *questions) {
        auto* question = static_cast<Question*>(object);
        // Here -1 is compared like any other type and is not a wildcard, unlike in the overloads
        // that take used.
        if (question->type == type)
            result.push_back(question);
    }
    return result;
}

Question* QuestionManager::findQuestionById(const std::string& id) const {
    // Scans in bank order, so among questions sharing an id the earliest row wins.
    for (engine::Ref* object : *questions) {
        auto* question = static_cast<Question*>(object);
        if (question->id == id)
            return question;
    }
    return nullptr;
}

void QuestionManager::pushTmpAnswerQuestion(Question* question) {
    // Stores a bare pointer and takes no reference, so the question has to be kept alive
    // elsewhere.
    tmpAnswerQuestions.push_back(question);
}

void QuestionManager::clearTmpAnswerQuestion() {
    tmpAnswerQuestions.clear();
}
