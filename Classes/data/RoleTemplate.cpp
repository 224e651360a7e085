#include "data/RoleTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void RoleTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    head = buffer->readUTF();
    versusPortrait = buffer->readUTF();
    friendHeadLarge = buffer->readUTF();
    friendHeadSmall = buffer->readUTF();
    text6 = buffer->readUTF();
    head2 = buffer->readUTF();
}

void RoleTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(head);
    out->putUTF(versusPortrait);
    out->putUTF(friendHeadLarge);
    out->putUTF(friendHeadSmall);
    out->putUTF(text6);
    out->putUTF(head2);
}

const RowLayout& RoleTemplate::layout() {
    static const RowLayout layout{
        "RoleTemplate",
        []() -> IExcelBean* { return new RoleTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RoleTemplate*>(row)->id; }},
            {"head", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RoleTemplate*>(row)->head; }},
            {"versusPortrait", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RoleTemplate*>(row)->versusPortrait; }},
            {"friendHeadLarge", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RoleTemplate*>(row)->friendHeadLarge; }},
            {"friendHeadSmall", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RoleTemplate*>(row)->friendHeadSmall; }},
            {"text6", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RoleTemplate*>(row)->text6; }},
            {"head2", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<RoleTemplate*>(row)->head2; }},
        }};
    return layout;
}
