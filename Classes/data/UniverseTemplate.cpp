#include "data/UniverseTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void UniverseTemplate::read(ByteBuffer* buffer) {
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

void UniverseTemplate::write(ByteBuffer** buffer) {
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

const RowLayout& UniverseTemplate::layout() {
    static const RowLayout layout{
        "UniverseTemplate",
        []() -> IExcelBean* { return new UniverseTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<UniverseTemplate*>(row)->id; }},
            {"text", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<UniverseTemplate*>(row)->text; }},
            {"questionType", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<UniverseTemplate*>(row)->questionType; }},
            {"answer1", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<UniverseTemplate*>(row)->answer1; }},
            {"answer2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<UniverseTemplate*>(row)->answer2; }},
            {"answer3", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<UniverseTemplate*>(row)->answer3; }},
            {"answer4", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<UniverseTemplate*>(row)->answer4; }},
            {"answer5", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<UniverseTemplate*>(row)->answer5; }},
            {"answer6", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<UniverseTemplate*>(row)->answer6; }},
            {"rightAnswer", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<UniverseTemplate*>(row)->rightAnswer; }},
            {"level", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<UniverseTemplate*>(row)->level; }},
            {"answerKind", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<UniverseTemplate*>(row)->answerKind; }},
            {"explanation", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<UniverseTemplate*>(row)->explanation; }},
        }};
    return layout;
}
