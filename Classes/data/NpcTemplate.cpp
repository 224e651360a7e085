#include "data/NpcTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void NpcTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text2 = buffer->readUTF();
    text3 = buffer->readUTF();
    text4 = buffer->readUTF();
}

void NpcTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text2);
    out->putUTF(text3);
    out->putUTF(text4);
}

const RowLayout& NpcTemplate::layout() {
    static const RowLayout layout{
        "NpcTemplate",
        []() -> IExcelBean* { return new NpcTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<NpcTemplate*>(row)->id; }},
            {"text2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<NpcTemplate*>(row)->text2; }},
            {"text3", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<NpcTemplate*>(row)->text3; }},
            {"text4", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<NpcTemplate*>(row)->text4; }},
        }};
    return layout;
}
