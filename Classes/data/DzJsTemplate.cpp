#include "data/DzJsTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void DzJsTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    int2 = buffer->readInt();
    int3 = buffer->readInt();
    int4 = buffer->readInt();
    int5 = buffer->readInt();
    text6 = buffer->readUTF();
    readTextList(buffer, list7);
}

void DzJsTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(int2);
    out->putInt(int3);
    out->putInt(int4);
    out->putInt(int5);
    out->putUTF(text6);
    writeTextList(out, list7);
}

const RowLayout& DzJsTemplate::layout() {
    static const RowLayout layout{
        "DzJsTemplate",
        []() -> IExcelBean* { return new DzJsTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<DzJsTemplate*>(row)->id; }},
            {"int2", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<DzJsTemplate*>(row)->int2; }},
            {"int3", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<DzJsTemplate*>(row)->int3; }},
            {"int4", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<DzJsTemplate*>(row)->int4; }},
            {"int5", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<DzJsTemplate*>(row)->int5; }},
            {"text6", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<DzJsTemplate*>(row)->text6; }},
            {"list7", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<DzJsTemplate*>(row)->list7; }},
        }};
    return layout;
}
