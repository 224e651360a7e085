#include "data/LxdlTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void LxdlTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    int2 = buffer->readInt();
    int3 = buffer->readInt();
    int4 = buffer->readInt();
}

void LxdlTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(int2);
    out->putInt(int3);
    out->putInt(int4);
}

const RowLayout& LxdlTemplate::layout() {
    static const RowLayout layout{
        "LxdlTemplate",
        []() -> IExcelBean* { return new LxdlTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<LxdlTemplate*>(row)->id; }},
            {"int2", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<LxdlTemplate*>(row)->int2; }},
            {"int3", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<LxdlTemplate*>(row)->int3; }},
            {"int4", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<LxdlTemplate*>(row)->int4; }},
        }};
    return layout;
}
