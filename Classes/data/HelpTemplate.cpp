#include "data/HelpTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void HelpTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    title = buffer->readUTF();
    body = buffer->readUTF();
}

void HelpTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(title);
    out->putUTF(body);
}

const RowLayout& HelpTemplate::layout() {
    static const RowLayout layout{
        "HelpTemplate",
        []() -> IExcelBean* { return new HelpTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<HelpTemplate*>(row)->id; }},
            {"title", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<HelpTemplate*>(row)->title; }},
            {"body", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<HelpTemplate*>(row)->body; }},
        }};
    return layout;
}
