#include "data/AssistTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void AssistTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text2 = buffer->readUTF();
    text3 = buffer->readUTF();
    int4 = buffer->readInt();
    int5 = buffer->readInt();
    int6 = buffer->readInt();
}

void AssistTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text2);
    out->putUTF(text3);
    out->putInt(int4);
    out->putInt(int5);
    out->putInt(int6);
}

const RowLayout& AssistTemplate::layout() {
    static const RowLayout layout{
        "AssistTemplate",
        []() -> IExcelBean* { return new AssistTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<AssistTemplate*>(row)->id; }},
            {"text2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<AssistTemplate*>(row)->text2; }},
            {"text3", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<AssistTemplate*>(row)->text3; }},
            {"int4", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<AssistTemplate*>(row)->int4; }},
            {"int5", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<AssistTemplate*>(row)->int5; }},
            {"int6", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<AssistTemplate*>(row)->int6; }},
        }};
    return layout;
}
