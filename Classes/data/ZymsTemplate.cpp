#include "data/ZymsTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void ZymsTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    purchaseNumber = buffer->readInt();
    diamondPrice = buffer->readInt();
    int4 = buffer->readInt();
}

void ZymsTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(purchaseNumber);
    out->putInt(diamondPrice);
    out->putInt(int4);
}

const RowLayout& ZymsTemplate::layout() {
    static const RowLayout layout{
        "ZymsTemplate",
        []() -> IExcelBean* { return new ZymsTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<ZymsTemplate*>(row)->id; }},
            {"purchaseNumber", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<ZymsTemplate*>(row)->purchaseNumber; }},
            {"diamondPrice", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<ZymsTemplate*>(row)->diamondPrice; }},
            {"int4", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<ZymsTemplate*>(row)->int4; }},
        }};
    return layout;
}
