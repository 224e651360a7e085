#include "data/PropTemplate.h"

#include "app/ByteBuffer.h"
#include "data/RowLayout.h"

void PropTemplate::read(ByteBuffer* buffer) {
    id = buffer->readUTF();
    name = buffer->readUTF();
    description = buffer->readUTF();
    int4 = buffer->readInt();
    itemType = buffer->readInt();
    shopPage = buffer->readInt();
    shopOrder = buffer->readInt();
    int8 = buffer->readInt();
    int9 = buffer->readInt();
    int10 = buffer->readInt();
    stackable = buffer->readInt();
    int12 = buffer->readInt();
    sellable = buffer->readInt();
    inShop = buffer->readInt();
    shopPrice = buffer->readInt();
    sellPrice = buffer->readInt();
    int17 = buffer->readInt();
    shopCurrency = buffer->readInt();
    exchangeable = buffer->readInt();
    int20 = buffer->readInt();
    exchangePrice = buffer->readInt();
    icon = buffer->readUTF();
    text23 = buffer->readUTF();
    text24 = buffer->readUTF();
    int25 = buffer->readInt();
}

void PropTemplate::write(ByteBuffer** buffer) {
    ByteBuffer* out = *buffer;
    out->putUTF(id);
    out->putUTF(name);
    out->putUTF(description);
    out->putInt(int4);
    out->putInt(itemType);
    out->putInt(shopPage);
    out->putInt(shopOrder);
    out->putInt(int8);
    out->putInt(int9);
    out->putInt(int10);
    out->putInt(stackable);
    out->putInt(int12);
    out->putInt(sellable);
    out->putInt(inShop);
    out->putInt(shopPrice);
    out->putInt(sellPrice);
    out->putInt(int17);
    out->putInt(shopCurrency);
    out->putInt(exchangeable);
    out->putInt(int20);
    out->putInt(exchangePrice);
    out->putUTF(icon);
    out->putUTF(text23);
    out->putUTF(text24);
    out->putInt(int25);
}

const RowLayout& PropTemplate::layout() {
    static const RowLayout layout{
        "PropTemplate",
        []() -> IExcelBean* { return new PropTemplate(); },
        {
            {"id", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->id; }},
            {"name", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->name; }},
            {"description", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->description; }},
            {"int4", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->int4; }},
            {"itemType", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->itemType; }},
            {"shopPage", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->shopPage; }},
            {"shopOrder", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->shopOrder; }},
            {"int8", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->int8; }},
            {"int9", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->int9; }},
            {"int10", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->int10; }},
            {"stackable", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->stackable; }},
            {"int12", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->int12; }},
            {"sellable", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->sellable; }},
            {"inShop", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->inShop; }},
            {"shopPrice", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->shopPrice; }},
            {"sellPrice", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->sellPrice; }},
            {"int17", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->int17; }},
            {"shopCurrency", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->shopCurrency; }},
            {"exchangeable", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->exchangeable; }},
            {"int20", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->int20; }},
            {"exchangePrice", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->exchangePrice; }},
            {"icon", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->icon; }},
            {"text23", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->text23; }},
            {"text24", FieldKind::Text,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->text24; }},
            {"int25", FieldKind::Integer,
             [](IExcelBean* row) -> void* { return &static_cast<PropTemplate*>(row)->int25; }},
        }};
    return layout;
}
