/*
 * Describes an item row as 25 fields in record order and lets RowLayout do both the reading and
 * the writing from that description. The list in layout() is built once, on first use, and read,
 * write and lookups by class name then share it.
 */
#include "data/PropTemplate.h"

#include "data/RowLayout.h"

// Reads all 25 fields in one pass. A short record does not stop the pass, so the caller has to
// check the buffer's failure flag before relying on the row.
void PropTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// Accepts a null pointer, or a pointer to a null buffer, and then writes nothing.
void PropTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& PropTemplate::layout() {
    // Six fields are strings and the other 19 are integers. Flag-like fields such as stackable and
    // inShop are int32_t members too, so each takes a full integer in the record, not a single
    // byte or bit.
    static const RowLayout layout{"PropTemplate",
                                  &createRow<PropTemplate>,
                                  {
                                      rowField<&PropTemplate::id>("id"),
                                      rowField<&PropTemplate::name>("name"),
                                      rowField<&PropTemplate::description>("description"),
                                      rowField<&PropTemplate::int4>("int4"),
                                      rowField<&PropTemplate::itemType>("itemType"),
                                      rowField<&PropTemplate::shopPage>("shopPage"),
                                      rowField<&PropTemplate::shopOrder>("shopOrder"),
                                      rowField<&PropTemplate::int8>("int8"),
                                      rowField<&PropTemplate::int9>("int9"),
                                      rowField<&PropTemplate::int10>("int10"),
                                      rowField<&PropTemplate::stackable>("stackable"),
                                      rowField<&PropTemplate::int12>("int12"),
                                      rowField<&PropTemplate::sellable>("sellable"),
                                      rowField<&PropTemplate::inShop>("inShop"),
                                      rowField<&PropTemplate::shopPrice>("shopPrice"),
                                      rowField<&PropTemplate::sellPrice>("sellPrice"),
                                      rowField<&PropTemplate::int17>("int17"),
                                      rowField<&PropTemplate::shopCurrency>("shopCurrency"),
                                      rowField<&PropTemplate::exchangeable>("exchangeable"),
                                      rowField<&PropTemplate::int20>("int20"),
                                      rowField<&PropTemplate::exchangePrice>("exchangePrice"),
                                      rowField<&PropTemplate::icon>("icon"),
                                      rowField<&PropTemplate::text23>("text23"),
                                      rowField<&PropTemplate::text24>("text24"),
                                      rowField<&PropTemplate::int25>("int25"),
                                  }};
    return layout;
}
