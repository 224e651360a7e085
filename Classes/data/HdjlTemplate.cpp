#include "data/HdjlTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void HdjlTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text2 = buffer->readUTF();
    int3 = buffer->readInt();
    int4 = buffer->readInt();
    int5 = buffer->readInt();
    text6 = buffer->readUTF();
    int7 = buffer->readInt();
    int8 = buffer->readInt();
    int9 = buffer->readInt();
    text10 = buffer->readUTF();
    text11 = buffer->readUTF();
}

void HdjlTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text2);
    out->putInt(int3);
    out->putInt(int4);
    out->putInt(int5);
    out->putUTF(text6);
    out->putInt(int7);
    out->putInt(int8);
    out->putInt(int9);
    out->putUTF(text10);
    out->putUTF(text11);
}

const RowLayout& HdjlTemplate::layout() {
    static const RowLayout layout{
        "HdjlTemplate",
        []() -> IExcelBean* { return new HdjlTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<HdjlTemplate*>(row)->id; }},
            {"text2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<HdjlTemplate*>(row)->text2; }},
            {"int3", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<HdjlTemplate*>(row)->int3; }},
            {"int4", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<HdjlTemplate*>(row)->int4; }},
            {"int5", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<HdjlTemplate*>(row)->int5; }},
            {"text6", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<HdjlTemplate*>(row)->text6; }},
            {"int7", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<HdjlTemplate*>(row)->int7; }},
            {"int8", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<HdjlTemplate*>(row)->int8; }},
            {"int9", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<HdjlTemplate*>(row)->int9; }},
            {"text10", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<HdjlTemplate*>(row)->text10; }},
            {"text11", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<HdjlTemplate*>(row)->text11; }},
        }};
    return layout;
}
