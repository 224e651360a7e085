#include "data/EarthTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void EarthTemplate::read(ByteBuffer* buffer) {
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

void EarthTemplate::write(ByteBuffer** buffer) {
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

const RowLayout& EarthTemplate::layout() {
    static const RowLayout layout{
        "EarthTemplate",
        []() -> IExcelBean* { return new EarthTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<EarthTemplate*>(row)->id; }},
            {"text", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<EarthTemplate*>(row)->text; }},
            {"questionType", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<EarthTemplate*>(row)->questionType; }},
            {"answer1", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<EarthTemplate*>(row)->answer1; }},
            {"answer2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<EarthTemplate*>(row)->answer2; }},
            {"answer3", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<EarthTemplate*>(row)->answer3; }},
            {"answer4", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<EarthTemplate*>(row)->answer4; }},
            {"answer5", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<EarthTemplate*>(row)->answer5; }},
            {"answer6", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<EarthTemplate*>(row)->answer6; }},
            {"rightAnswer", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<EarthTemplate*>(row)->rightAnswer; }},
            {"level", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<EarthTemplate*>(row)->level; }},
            {"answerKind", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<EarthTemplate*>(row)->answerKind; }},
            {"explanation", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<EarthTemplate*>(row)->explanation; }},
        }};
    return layout;
}
