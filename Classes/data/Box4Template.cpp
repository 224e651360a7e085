#include "data/Box4Template.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void Box4Template::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text2 = buffer->readUTF();
    int3 = buffer->readInt();
    int4 = buffer->readInt();
    int5 = buffer->readInt();
}

void Box4Template::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text2);
    out->putInt(int3);
    out->putInt(int4);
    out->putInt(int5);
}

const RowLayout& Box4Template::layout() {
    static const RowLayout layout{
        "Box4Template",
        []() -> IExcelBean* { return new Box4Template(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<Box4Template*>(row)->id; }},
            {"text2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<Box4Template*>(row)->text2; }},
            {"int3", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<Box4Template*>(row)->int3; }},
            {"int4", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<Box4Template*>(row)->int4; }},
            {"int5", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<Box4Template*>(row)->int5; }},
        }};
    return layout;
}
