#include "data/DrdtzymsTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void DrdtzymsTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    int2 = buffer->readInt();
    int3 = buffer->readInt();
    readTextList(buffer, boxIds);
    readTextList(buffer, boxWeights);
    readTextList(buffer, questionRange);
}

void DrdtzymsTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(int2);
    out->putInt(int3);
    writeTextList(out, boxIds);
    writeTextList(out, boxWeights);
    writeTextList(out, questionRange);
}

const RowLayout& DrdtzymsTemplate::layout() {
    static const RowLayout layout{
        "DrdtzymsTemplate",
        []() -> IExcelBean* { return new DrdtzymsTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<DrdtzymsTemplate*>(row)->id; }},
            {"int2", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<DrdtzymsTemplate*>(row)->int2; }},
            {"int3", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<DrdtzymsTemplate*>(row)->int3; }},
            {"boxIds", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<DrdtzymsTemplate*>(row)->boxIds; }},
            {"boxWeights", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<DrdtzymsTemplate*>(row)->boxWeights; }},
            {"questionRange", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<DrdtzymsTemplate*>(row)->questionRange; }},
        }};
    return layout;
}
