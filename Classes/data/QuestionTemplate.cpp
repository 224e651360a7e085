#include "data/QuestionTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void QuestionTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text = buffer->readUTF();
    questionType = buffer->readInt();
    answer1 = buffer->readUTF();
    answer2 = buffer->readUTF();
    answer3 = buffer->readUTF();
    answer4 = buffer->readUTF();
    answer5 = buffer->readUTF();
    answer6 = buffer->readUTF();
    rightAnswer = buffer->readInt();
    level = buffer->readInt();
    answerKind = buffer->readInt();
    explanation = buffer->readUTF();
}

void QuestionTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text);
    out->putInt(questionType);
    out->putUTF(answer1);
    out->putUTF(answer2);
    out->putUTF(answer3);
    out->putUTF(answer4);
    out->putUTF(answer5);
    out->putUTF(answer6);
    out->putInt(rightAnswer);
    out->putInt(level);
    out->putInt(answerKind);
    out->putUTF(explanation);
}

const RowLayout& QuestionTemplate::layout() {
    static const RowLayout layout{
        "QuestionTemplate",
        []() -> IExcelBean* { return new QuestionTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<QuestionTemplate*>(row)->id; }},
            {"text", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<QuestionTemplate*>(row)->text; }},
            {"questionType", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<QuestionTemplate*>(row)->questionType; }},
            {"answer1", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<QuestionTemplate*>(row)->answer1; }},
            {"answer2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<QuestionTemplate*>(row)->answer2; }},
            {"answer3", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<QuestionTemplate*>(row)->answer3; }},
            {"answer4", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<QuestionTemplate*>(row)->answer4; }},
            {"answer5", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<QuestionTemplate*>(row)->answer5; }},
            {"answer6", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<QuestionTemplate*>(row)->answer6; }},
            {"rightAnswer", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<QuestionTemplate*>(row)->rightAnswer; }},
            {"level", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<QuestionTemplate*>(row)->level; }},
            {"answerKind", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<QuestionTemplate*>(row)->answerKind; }},
            {"explanation", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<QuestionTemplate*>(row)->explanation; }},
        }};
    return layout;
}
