#include "data/OutMailboxTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void OutMailboxTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text2 = buffer->readUTF();
    text3 = buffer->readUTF();
    text4 = buffer->readUTF();
    text5 = buffer->readUTF();
    text6 = buffer->readUTF();
    text7 = buffer->readUTF();
    readTextList(buffer, list8);
    readTextList(buffer, list9);
    int10 = buffer->readInt();
    int11 = buffer->readInt();
}

void OutMailboxTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text2);
    out->putUTF(text3);
    out->putUTF(text4);
    out->putUTF(text5);
    out->putUTF(text6);
    out->putUTF(text7);
    writeTextList(out, list8);
    writeTextList(out, list9);
    out->putInt(int10);
    out->putInt(int11);
}

const RowLayout& OutMailboxTemplate::layout() {
    static const RowLayout layout{
        "OutMailboxTemplate",
        []() -> IExcelBean* { return new OutMailboxTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<OutMailboxTemplate*>(row)->id; }},
            {"text2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<OutMailboxTemplate*>(row)->text2; }},
            {"text3", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<OutMailboxTemplate*>(row)->text3; }},
            {"text4", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<OutMailboxTemplate*>(row)->text4; }},
            {"text5", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<OutMailboxTemplate*>(row)->text5; }},
            {"text6", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<OutMailboxTemplate*>(row)->text6; }},
            {"text7", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<OutMailboxTemplate*>(row)->text7; }},
            {"list8", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<OutMailboxTemplate*>(row)->list8; }},
            {"list9", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<OutMailboxTemplate*>(row)->list9; }},
            {"int10", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<OutMailboxTemplate*>(row)->int10; }},
            {"int11", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<OutMailboxTemplate*>(row)->int11; }},
        }};
    return layout;
}
