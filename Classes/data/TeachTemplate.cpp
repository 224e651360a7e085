#include "data/TeachTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void TeachTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    targetKind = buffer->readInt();
    targetName = buffer->readUTF();
    componentName = buffer->readUTF();
    overlayKind = buffer->readInt();
    pointerKind = buffer->readInt();
    pointerRotation = buffer->readDouble();
    pointerSide = buffer->readInt();
    maskRadius = buffer->readDouble();
    speech = buffer->readUTF();
    speaker = buffer->readInt();
    showTeacherName = buffer->readInt();
    eventName = buffer->readUTF();
    eventValue = buffer->readUTF();
}

void TeachTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(targetKind);
    out->putUTF(targetName);
    out->putUTF(componentName);
    out->putInt(overlayKind);
    out->putInt(pointerKind);
    out->putDouble(pointerRotation);
    out->putInt(pointerSide);
    out->putDouble(maskRadius);
    out->putUTF(speech);
    out->putInt(speaker);
    out->putInt(showTeacherName);
    out->putUTF(eventName);
    out->putUTF(eventValue);
}

const RowLayout& TeachTemplate::layout() {
    static const RowLayout layout{
        "TeachTemplate",
        []() -> IExcelBean* { return new TeachTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->id; }},
            {"targetKind", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->targetKind; }},
            {"targetName", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->targetName; }},
            {"componentName", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->componentName; }},
            {"overlayKind", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->overlayKind; }},
            {"pointerKind", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->pointerKind; }},
            {"pointerRotation", FieldKind::Real,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->pointerRotation; }},
            {"pointerSide", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->pointerSide; }},
            {"maskRadius", FieldKind::Real,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->maskRadius; }},
            {"speech", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->speech; }},
            {"speaker", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->speaker; }},
            {"showTeacherName", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->showTeacherName; }},
            {"eventName", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->eventName; }},
            {"eventValue", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<TeachTemplate*>(row)->eventValue; }},
        }};
    return layout;
}
