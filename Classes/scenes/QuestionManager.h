#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class Question;
class QuestionTemplate;
namespace engine {
class RefArray;
}

// The question bank: every question of the run, built once from the question rows of the
// table store, and the selection of candidates that have not been asked yet.
class QuestionManager {
public:
    static QuestionManager* shareQuestionManager();

    // An empty bank; init() or initFrom() fills it. The shared one is built on first use.
    QuestionManager();
    ~QuestionManager();
    QuestionManager(const QuestionManager&) = delete;
    QuestionManager& operator=(const QuestionManager&) = delete;

    // Builds the bank from the shared table store's question rows.
    void init();
    // Builds the bank from these rows, in order; nothing is filtered or de-duplicated.
    void initFrom(const std::vector<QuestionTemplate*>& rows);

    int getQuestionCount() const;
    Question* questionAt(int index) const;

    // Questions of the type (-1: any) and grade whose id no question in `used` has, in bank
    // order. When none qualifies, the asked questions come back: the result is `used` as it was
    // and `used` is emptied.
    std::vector<Question*> findQuestionsByType(int type, int grade, std::vector<Question*>& used) const;
    // The same without the grade test.
    std::vector<Question*> findQuestionsByType(int type, std::vector<Question*>& used) const;
    // Every question of exactly that type, in bank order.
    std::vector<Question*> findQuestionsByType(int type) const;
    // The first question with that id, or null.
    Question* findQuestionById(const std::string& id) const;

    void pushTmpAnswerQuestion(Question* question);
    void clearTmpAnswerQuestion();

private:
    std::vector<Question*> select(int type, const int* grade, std::vector<Question*>& used) const;

    engine::RefArray* questions = nullptr;
    std::vector<Question*> tmpAnswerQuestions;
    // Questions that share an id share a group: asking one excludes the group. The selection
    // then marks groups instead of comparing every question's id with every asked one.
    std::vector<int> groupAt;  // per bank index
    std::unordered_map<const Question*, int> groupOfQuestion;
    std::unordered_map<std::string, int> groupOfId;
};
