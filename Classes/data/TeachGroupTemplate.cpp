#include "data/TeachGroupTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void TeachGroupTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    int2 = buffer->readInt();
    readTextList(buffer, stepIds);
}

void TeachGroupTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(int2);
    writeTextList(out, stepIds);
}

const RowLayout& TeachGroupTemplate::layout() {
    static const RowLayout layout{
        "TeachGroupTemplate",
        []() -> IExcelBean* { return new TeachGroupTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<TeachGroupTemplate*>(row)->id; }},
            {"int2", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<TeachGroupTemplate*>(row)->int2; }},
            {"stepIds", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<TeachGroupTemplate*>(row)->stepIds; }},
        }};
    return layout;
}
