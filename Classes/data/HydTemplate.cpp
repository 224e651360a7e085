#include "data/HydTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void HydTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    int2 = buffer->readInt();
    int3 = buffer->readInt();
    text4 = buffer->readUTF();
    text5 = buffer->readUTF();
    int6 = buffer->readInt();
    int7 = buffer->readInt();
}

void HydTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(int2);
    out->putInt(int3);
    out->putUTF(text4);
    out->putUTF(text5);
    out->putInt(int6);
    out->putInt(int7);
}

const RowLayout& HydTemplate::layout() {
    static const RowLayout layout{
        "HydTemplate",
        []() -> IExcelBean* { return new HydTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<HydTemplate*>(row)->id; }},
            {"int2", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<HydTemplate*>(row)->int2; }},
            {"int3", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<HydTemplate*>(row)->int3; }},
            {"text4", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<HydTemplate*>(row)->text4; }},
            {"text5", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<HydTemplate*>(row)->text5; }},
            {"int6", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<HydTemplate*>(row)->int6; }},
            {"int7", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<HydTemplate*>(row)->int7; }},
        }};
    return layout;
}
