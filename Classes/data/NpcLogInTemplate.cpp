#include "data/NpcLogInTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void NpcLogInTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    int2 = buffer->readInt();
    int3 = buffer->readInt();
}

void NpcLogInTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(int2);
    out->putInt(int3);
}

const RowLayout& NpcLogInTemplate::layout() {
    static const RowLayout layout{
        "NpcLogInTemplate",
        []() -> IExcelBean* { return new NpcLogInTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<NpcLogInTemplate*>(row)->id; }},
            {"int2", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NpcLogInTemplate*>(row)->int2; }},
            {"int3", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NpcLogInTemplate*>(row)->int3; }},
        }};
    return layout;
}
