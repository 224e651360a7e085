#include "data/BeiBaokcTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void BeiBaokcTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    goldPrice = buffer->readInt();
    diamondPrice = buffer->readInt();
}

void BeiBaokcTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(goldPrice);
    out->putInt(diamondPrice);
}

const RowLayout& BeiBaokcTemplate::layout() {
    static const RowLayout layout{
        "BeiBaokcTemplate",
        []() -> IExcelBean* { return new BeiBaokcTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<BeiBaokcTemplate*>(row)->id; }},
            {"goldPrice", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<BeiBaokcTemplate*>(row)->goldPrice; }},
            {"diamondPrice", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<BeiBaokcTemplate*>(row)->diamondPrice; }},
        }};
    return layout;
}
