#include "data/LanguageqpTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void LanguageqpTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text = buffer->readUTF();
    roleType = buffer->readInt();
    bubbleKind = buffer->readInt();
}

void LanguageqpTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text);
    out->putInt(roleType);
    out->putInt(bubbleKind);
}

const RowLayout& LanguageqpTemplate::layout() {
    static const RowLayout layout{
        "LanguageqpTemplate",
        []() -> IExcelBean* { return new LanguageqpTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<LanguageqpTemplate*>(row)->id; }},
            {"text", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<LanguageqpTemplate*>(row)->text; }},
            {"roleType", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<LanguageqpTemplate*>(row)->roleType; }},
            {"bubbleKind", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<LanguageqpTemplate*>(row)->bubbleKind; }},
        }};
    return layout;
}
