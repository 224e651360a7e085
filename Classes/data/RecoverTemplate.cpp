#include "data/RecoverTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void RecoverTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text2 = buffer->readUTF();
    text3 = buffer->readUTF();
    int4 = buffer->readInt();
    int5 = buffer->readInt();
    int6 = buffer->readInt();
}

void RecoverTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text2);
    out->putUTF(text3);
    out->putInt(int4);
    out->putInt(int5);
    out->putInt(int6);
}

const RowLayout& RecoverTemplate::layout() {
    static const RowLayout layout{
        "RecoverTemplate",
        []() -> IExcelBean* { return new RecoverTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RecoverTemplate*>(row)->id; }},
            {"text2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RecoverTemplate*>(row)->text2; }},
            {"text3", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RecoverTemplate*>(row)->text3; }},
            {"int4", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<RecoverTemplate*>(row)->int4; }},
            {"int5", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<RecoverTemplate*>(row)->int5; }},
            {"int6", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<RecoverTemplate*>(row)->int6; }},
        }};
    return layout;
}
