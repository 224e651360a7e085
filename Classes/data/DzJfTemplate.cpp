#include "data/DzJfTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void DzJfTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    minSecondsLeft = buffer->readInt();
    score = buffer->readInt();
}

void DzJfTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(minSecondsLeft);
    out->putInt(score);
}

const RowLayout& DzJfTemplate::layout() {
    static const RowLayout layout{
        "DzJfTemplate",
        []() -> IExcelBean* { return new DzJfTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<DzJfTemplate*>(row)->id; }},
            {"minSecondsLeft", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<DzJfTemplate*>(row)->minSecondsLeft; }},
            {"score", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<DzJfTemplate*>(row)->score; }},
        }};
    return layout;
}
