#include "data/BeiBaoTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void BeiBaoTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    int2 = buffer->readInt();
    int3 = buffer->readInt();
}

void BeiBaoTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(int2);
    out->putInt(int3);
}

const RowLayout& BeiBaoTemplate::layout() {
    static const RowLayout layout{
        "BeiBaoTemplate",
        []() -> IExcelBean* { return new BeiBaoTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<BeiBaoTemplate*>(row)->id; }},
            {"int2", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<BeiBaoTemplate*>(row)->int2; }},
            {"int3", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<BeiBaoTemplate*>(row)->int3; }},
        }};
    return layout;
}
