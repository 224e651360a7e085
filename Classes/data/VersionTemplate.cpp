#include "data/VersionTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void VersionTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    gameVersion = buffer->readUTF();
    questionVersion = buffer->readUTF();
}

void VersionTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(gameVersion);
    out->putUTF(questionVersion);
}

const RowLayout& VersionTemplate::layout() {
    static const RowLayout layout{
        "VersionTemplate",
        []() -> IExcelBean* { return new VersionTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<VersionTemplate*>(row)->id; }},
            {"gameVersion", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<VersionTemplate*>(row)->gameVersion; }},
            {"questionVersion", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<VersionTemplate*>(row)->questionVersion; }},
        }};
    return layout;
}
