#include "data/XueKeTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void XueKeTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    bankName = buffer->readUTF();
    text3 = buffer->readUTF();
}

void XueKeTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(bankName);
    out->putUTF(text3);
}

const RowLayout& XueKeTemplate::layout() {
    static const RowLayout layout{
        "XueKeTemplate",
        []() -> IExcelBean* { return new XueKeTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<XueKeTemplate*>(row)->id; }},
            {"bankName", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<XueKeTemplate*>(row)->bankName; }},
            {"text3", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<XueKeTemplate*>(row)->text3; }},
        }};
    return layout;
}
