#include "data/TlTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void TlTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    maxStamina = buffer->readInt();
    int3 = buffer->readInt();
    int4 = buffer->readInt();
    freeModeCost = buffer->readInt();
    int6 = buffer->readInt();
}

void TlTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(maxStamina);
    out->putInt(int3);
    out->putInt(int4);
    out->putInt(freeModeCost);
    out->putInt(int6);
}

const RowLayout& TlTemplate::layout() {
    static const RowLayout layout{
        "TlTemplate",
        []() -> IExcelBean* { return new TlTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<TlTemplate*>(row)->id; }},
            {"maxStamina", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<TlTemplate*>(row)->maxStamina; }},
            {"int3", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<TlTemplate*>(row)->int3; }},
            {"int4", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<TlTemplate*>(row)->int4; }},
            {"freeModeCost", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<TlTemplate*>(row)->freeModeCost; }},
            {"int6", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<TlTemplate*>(row)->int6; }},
        }};
    return layout;
}
