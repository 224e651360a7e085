#include "data/RankDzTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void RankDzTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    int2 = buffer->readInt();
    readTextList(buffer, list3);
    readTextList(buffer, list4);
    readTextList(buffer, list5);
    readTextList(buffer, list6);
}

void RankDzTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putInt(int2);
    writeTextList(out, list3);
    writeTextList(out, list4);
    writeTextList(out, list5);
    writeTextList(out, list6);
}

const RowLayout& RankDzTemplate::layout() {
    static const RowLayout layout{
        "RankDzTemplate",
        []() -> IExcelBean* { return new RankDzTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RankDzTemplate*>(row)->id; }},
            {"int2", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<RankDzTemplate*>(row)->int2; }},
            {"list3", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<RankDzTemplate*>(row)->list3; }},
            {"list4", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<RankDzTemplate*>(row)->list4; }},
            {"list5", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<RankDzTemplate*>(row)->list5; }},
            {"list6", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<RankDzTemplate*>(row)->list6; }},
        }};
    return layout;
}
