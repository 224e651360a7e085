#include "data/RwjlTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void RwjlTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text2 = buffer->readUTF();
    int3 = buffer->readInt();
    int4 = buffer->readInt();
    text5 = buffer->readUTF();
    int6 = buffer->readInt();
    int7 = buffer->readInt();
    int8 = buffer->readInt();
}

void RwjlTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text2);
    out->putInt(int3);
    out->putInt(int4);
    out->putUTF(text5);
    out->putInt(int6);
    out->putInt(int7);
    out->putInt(int8);
}

const RowLayout& RwjlTemplate::layout() {
    static const RowLayout layout{
        "RwjlTemplate",
        []() -> IExcelBean* { return new RwjlTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RwjlTemplate*>(row)->id; }},
            {"text2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RwjlTemplate*>(row)->text2; }},
            {"int3", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<RwjlTemplate*>(row)->int3; }},
            {"int4", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<RwjlTemplate*>(row)->int4; }},
            {"text5", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RwjlTemplate*>(row)->text5; }},
            {"int6", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<RwjlTemplate*>(row)->int6; }},
            {"int7", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<RwjlTemplate*>(row)->int7; }},
            {"int8", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<RwjlTemplate*>(row)->int8; }},
        }};
    return layout;
}
