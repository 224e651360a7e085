#include "data/MailboxTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void MailboxTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    text2 = buffer->readUTF();
    text3 = buffer->readUTF();
    text4 = buffer->readUTF();
    text5 = buffer->readUTF();
    text6 = buffer->readUTF();
    readTextList(buffer, list7);
    readTextList(buffer, list8);
    int9 = buffer->readInt();
    int10 = buffer->readInt();
}

void MailboxTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(text2);
    out->putUTF(text3);
    out->putUTF(text4);
    out->putUTF(text5);
    out->putUTF(text6);
    writeTextList(out, list7);
    writeTextList(out, list8);
    out->putInt(int9);
    out->putInt(int10);
}

const RowLayout& MailboxTemplate::layout() {
    static const RowLayout layout{
        "MailboxTemplate",
        []() -> IExcelBean* { return new MailboxTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<MailboxTemplate*>(row)->id; }},
            {"text2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<MailboxTemplate*>(row)->text2; }},
            {"text3", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<MailboxTemplate*>(row)->text3; }},
            {"text4", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<MailboxTemplate*>(row)->text4; }},
            {"text5", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<MailboxTemplate*>(row)->text5; }},
            {"text6", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<MailboxTemplate*>(row)->text6; }},
            {"list7", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<MailboxTemplate*>(row)->list7; }},
            {"list8", FieldKind::TextList,
             [](IExcelBean* row) -> void* { return &static_cast<MailboxTemplate*>(row)->list8; }},
            {"int9", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<MailboxTemplate*>(row)->int9; }},
            {"int10", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<MailboxTemplate*>(row)->int10; }},
        }};
    return layout;
}
