#include "data/IntensifySkillTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void IntensifySkillTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    int2 = buffer->readInt();
    int3 = buffer->readInt();
    int4 = buffer->readInt();
    int5 = buffer->readInt();
    int6 = buffer->readInt();
}

void IntensifySkillTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(int2);
    out->putInt(int3);
    out->putInt(int4);
    out->putInt(int5);
    out->putInt(int6);
}

const RowLayout& IntensifySkillTemplate::layout() {
    static const RowLayout layout{
        "IntensifySkillTemplate",
        []() -> IExcelBean* { return new IntensifySkillTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<IntensifySkillTemplate*>(row)->id; }},
            {"int2", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<IntensifySkillTemplate*>(row)->int2; }},
            {"int3", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<IntensifySkillTemplate*>(row)->int3; }},
            {"int4", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<IntensifySkillTemplate*>(row)->int4; }},
            {"int5", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<IntensifySkillTemplate*>(row)->int5; }},
            {"int6", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<IntensifySkillTemplate*>(row)->int6; }},
        }};
    return layout;
}
