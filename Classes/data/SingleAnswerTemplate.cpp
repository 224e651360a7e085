#include "data/SingleAnswerTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void SingleAnswerTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    questionLevel = buffer->readInt();
    questionCount = buffer->readInt();
    oneStarPercent = buffer->readInt();
    twoStarPercent = buffer->readInt();
    threeStarPercent = buffer->readInt();
    int7 = buffer->readInt();
    rightScore = buffer->readInt();
    int9 = buffer->readInt();
    staminaCost = buffer->readInt();
    int11 = buffer->readInt();
    freeRightScore = buffer->readInt();
    int13 = buffer->readInt();
    int14 = buffer->readInt();
    wrongScore = buffer->readInt();
    mapName = buffer->readUTF();
    comment0 = buffer->readUTF();
    comment1 = buffer->readUTF();
    comment2 = buffer->readUTF();
    comment3 = buffer->readUTF();
    teacherName = buffer->readUTF();
}

void SingleAnswerTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(questionLevel);
    out->putInt(questionCount);
    out->putInt(oneStarPercent);
    out->putInt(twoStarPercent);
    out->putInt(threeStarPercent);
    out->putInt(int7);
    out->putInt(rightScore);
    out->putInt(int9);
    out->putInt(staminaCost);
    out->putInt(int11);
    out->putInt(freeRightScore);
    out->putInt(int13);
    out->putInt(int14);
    out->putInt(wrongScore);
    out->putUTF(mapName);
    out->putUTF(comment0);
    out->putUTF(comment1);
    out->putUTF(comment2);
    out->putUTF(comment3);
    out->putUTF(teacherName);
}

const RowLayout& SingleAnswerTemplate::layout() {
    static const RowLayout layout{
        "SingleAnswerTemplate",
        []() -> IExcelBean* { return new SingleAnswerTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->id; }},
            {"questionLevel", FieldKind::Integer,
             [](IExcelBean* row) -> void* {
                 return &static_cast<SingleAnswerTemplate*>(row)->questionLevel;
             }},
            {"questionCount", FieldKind::Integer,
             [](IExcelBean* row) -> void* {
                 return &static_cast<SingleAnswerTemplate*>(row)->questionCount;
             }},
            {"oneStarPercent", FieldKind::Integer,
             [](IExcelBean* row) -> void* {
                 return &static_cast<SingleAnswerTemplate*>(row)->oneStarPercent;
             }},
            {"twoStarPercent", FieldKind::Integer,
             [](IExcelBean* row) -> void* {
                 return &static_cast<SingleAnswerTemplate*>(row)->twoStarPercent;
             }},
            {"threeStarPercent", FieldKind::Integer,
             [](IExcelBean* row) -> void* {
                 return &static_cast<SingleAnswerTemplate*>(row)->threeStarPercent;
             }},
            {"int7", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->int7; }},
            {"rightScore", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->rightScore; }},
            {"int9", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->int9; }},
            {"staminaCost", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->staminaCost; }},
            {"int11", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->int11; }},
            {"freeRightScore", FieldKind::Integer,
             [](IExcelBean* row) -> void* {
                 return &static_cast<SingleAnswerTemplate*>(row)->freeRightScore;
             }},
            {"int13", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->int13; }},
            {"int14", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->int14; }},
            {"wrongScore", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->wrongScore; }},
            {"mapName", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->mapName; }},
            {"comment0", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->comment0; }},
            {"comment1", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->comment1; }},
            {"comment2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->comment2; }},
            {"comment3", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->comment3; }},
            {"teacherName", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<SingleAnswerTemplate*>(row)->teacherName; }},
        }};
    return layout;
}
