#include "data/SceneTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void SceneTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text2 = buffer->readUTF();
    text3 = buffer->readUTF();
}

void SceneTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text2);
    out->putUTF(text3);
}

const RowLayout& SceneTemplate::layout() {
    static const RowLayout layout{
        "SceneTemplate",
        []() -> IExcelBean* { return new SceneTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<SceneTemplate*>(row)->id; }},
            {"text2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<SceneTemplate*>(row)->text2; }},
            {"text3", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<SceneTemplate*>(row)->text3; }},
        }};
    return layout;
}
