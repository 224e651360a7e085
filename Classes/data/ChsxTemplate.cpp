#include "data/ChsxTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void ChsxTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    name = buffer->readUTF();
    attributes = buffer->readUTF();
    text4 = buffer->readUTF();
    description = buffer->readUTF();
    real6 = buffer->readDouble();
    real7 = buffer->readDouble();
    real8 = buffer->readDouble();
    real9 = buffer->readDouble();
    real10 = buffer->readDouble();
    real11 = buffer->readDouble();
    real12 = buffer->readDouble();
    int13 = buffer->readInt();
    icon = buffer->readUTF();
}

void ChsxTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(name);
    out->putUTF(attributes);
    out->putUTF(text4);
    out->putUTF(description);
    out->putDouble(real6);
    out->putDouble(real7);
    out->putDouble(real8);
    out->putDouble(real9);
    out->putDouble(real10);
    out->putDouble(real11);
    out->putDouble(real12);
    out->putInt(int13);
    out->putUTF(icon);
}

const RowLayout& ChsxTemplate::layout() {
    static const RowLayout layout{
        "ChsxTemplate",
        []() -> IExcelBean* { return new ChsxTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->id; }},
            {"name", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->name; }},
            {"attributes", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->attributes; }},
            {"text4", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->text4; }},
            {"description", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->description; }},
            {"real6", FieldKind::Real,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->real6; }},
            {"real7", FieldKind::Real,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->real7; }},
            {"real8", FieldKind::Real,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->real8; }},
            {"real9", FieldKind::Real,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->real9; }},
            {"real10", FieldKind::Real,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->real10; }},
            {"real11", FieldKind::Real,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->real11; }},
            {"real12", FieldKind::Real,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->real12; }},
            {"int13", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->int13; }},
            {"icon", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<ChsxTemplate*>(row)->icon; }},
        }};
    return layout;
}
