#include "data/NmerTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void NmerTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text2 = buffer->readUTF();
    text3 = buffer->readUTF();
    int4 = buffer->readInt();
    int5 = buffer->readInt();
    int6 = buffer->readInt();
    int7 = buffer->readInt();
    int8 = buffer->readInt();
    int9 = buffer->readInt();
    int10 = buffer->readInt();
    int11 = buffer->readInt();
    int12 = buffer->readInt();
    int13 = buffer->readInt();
    int14 = buffer->readInt();
    int15 = buffer->readInt();
    int16 = buffer->readInt();
    int17 = buffer->readInt();
    int18 = buffer->readInt();
    int19 = buffer->readInt();
}

void NmerTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text2);
    out->putUTF(text3);
    out->putInt(int4);
    out->putInt(int5);
    out->putInt(int6);
    out->putInt(int7);
    out->putInt(int8);
    out->putInt(int9);
    out->putInt(int10);
    out->putInt(int11);
    out->putInt(int12);
    out->putInt(int13);
    out->putInt(int14);
    out->putInt(int15);
    out->putInt(int16);
    out->putInt(int17);
    out->putInt(int18);
    out->putInt(int19);
}

const RowLayout& NmerTemplate::layout() {
    static const RowLayout layout{
        "NmerTemplate",
        []() -> IExcelBean* { return new NmerTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->id; }},
            {"text2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->text2; }},
            {"text3", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->text3; }},
            {"int4", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int4; }},
            {"int5", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int5; }},
            {"int6", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int6; }},
            {"int7", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int7; }},
            {"int8", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int8; }},
            {"int9", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int9; }},
            {"int10", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int10; }},
            {"int11", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int11; }},
            {"int12", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int12; }},
            {"int13", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int13; }},
            {"int14", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int14; }},
            {"int15", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int15; }},
            {"int16", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int16; }},
            {"int17", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int17; }},
            {"int18", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int18; }},
            {"int19", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<NmerTemplate*>(row)->int19; }},
        }};
    return layout;
}
