#include "data/GkcsTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void GkcsTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    int2 = buffer->readInt();
    int3 = buffer->readInt();
    text4 = buffer->readUTF();
    text5 = buffer->readUTF();
    int6 = buffer->readInt();
}

void GkcsTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(int2);
    out->putInt(int3);
    out->putUTF(text4);
    out->putUTF(text5);
    out->putInt(int6);
}

const RowLayout& GkcsTemplate::layout() {
    static const RowLayout layout{
        "GkcsTemplate",
        []() -> IExcelBean* { return new GkcsTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<GkcsTemplate*>(row)->id; }},
            {"int2", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<GkcsTemplate*>(row)->int2; }},
            {"int3", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<GkcsTemplate*>(row)->int3; }},
            {"text4", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<GkcsTemplate*>(row)->text4; }},
            {"text5", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<GkcsTemplate*>(row)->text5; }},
            {"int6", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<GkcsTemplate*>(row)->int6; }},
        }};
    return layout;
}
