#include "data/TipsTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void TipsTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text = buffer->readUTF();
}

void TipsTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text);
}

const RowLayout& TipsTemplate::layout() {
    static const RowLayout layout{
        "TipsTemplate",
        []() -> IExcelBean* { return new TipsTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<TipsTemplate*>(row)->id; }},
            {"text", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<TipsTemplate*>(row)->text; }},
        }};
    return layout;
}
