#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IExcelBean.h"

struct RowLayout;

// One quiz question; every question-bank file holds rows of this layout.
class QuestionTemplate : public IExcelBean {
public:
    std::string id;
    std::string text;
    int32_t questionType = 0;
    std::string answer1;
    std::string answer2;
    std::string answer3;
    std::string answer4;
    std::string answer5;
    std::string answer6;
    int32_t rightAnswer = 0;
    int32_t level = 0;
    int32_t answerKind = 0;
    std::string explanation;

    void read(ByteBuffer* buffer) override;
    void write(ByteBuffer** buffer) override;

    // Field names and kinds in record order, for tools that convert rows to and from text.
    static const RowLayout& layout();

protected:
    // The question layout under another class name, for the classes whose records are questions.
    static RowLayout layoutNamed(const char* className, IExcelBean* (*create)());
};
