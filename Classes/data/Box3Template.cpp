#include "data/Box3Template.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void Box3Template::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text2 = buffer->readUTF();
    int3 = buffer->readInt();
    int4 = buffer->readInt();
    int5 = buffer->readInt();
}

void Box3Template::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text2);
    out->putInt(int3);
    out->putInt(int4);
    out->putInt(int5);
}

const RowLayout& Box3Template::layout() {
    static const RowLayout layout{
        "Box3Template",
        []() -> IExcelBean* { return new Box3Template(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<Box3Template*>(row)->id; }},
            {"text2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<Box3Template*>(row)->text2; }},
            {"int3", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<Box3Template*>(row)->int3; }},
            {"int4", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<Box3Template*>(row)->int4; }},
            {"int5", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<Box3Template*>(row)->int5; }},
        }};
    return layout;
}
