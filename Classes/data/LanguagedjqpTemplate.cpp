#include "data/LanguagedjqpTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void LanguagedjqpTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text = buffer->readUTF();
    itemBubbleType = buffer->readInt();
}

void LanguagedjqpTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text);
    out->putInt(itemBubbleType);
}

const RowLayout& LanguagedjqpTemplate::layout() {
    static const RowLayout layout{
        "LanguagedjqpTemplate",
        []() -> IExcelBean* { return new LanguagedjqpTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<LanguagedjqpTemplate*>(row)->id; }},
            {"text", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<LanguagedjqpTemplate*>(row)->text; }},
            {"itemBubbleType", FieldKind::Integer,
             [](IExcelBean* row) -> void* {
                 return &static_cast<LanguagedjqpTemplate*>(row)->itemBubbleType;
             }},
        }};
    return layout;
}
