/*
 * Moves one row between memory and a byte buffer by handing both directions to the single field
 * list in layout(), so reading and writing follow the same order.
 */
#include "data/NmerTemplate.h"

#include "data/RowLayout.h"

// The buffer must not be null: RowLayout::read uses it without a check.
void NmerTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// A null outer or inner pointer ends up as nullptr, for which RowLayout::write does nothing.
void NmerTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& NmerTemplate::layout() {
    // Order is the record format; moving an entry shifts what later fields receive.
    static const RowLayout layout{
        "NmerTemplate",
        &createRow<NmerTemplate>,
        {
            rowField<&NmerTemplate::id>("id"),       rowField<&NmerTemplate::text2>("text2"),
            rowField<&NmerTemplate::text3>("text3"), rowField<&NmerTemplate::int4>("int4"),
            rowField<&NmerTemplate::int5>("int5"),   rowField<&NmerTemplate::int6>("int6"),
            rowField<&NmerTemplate::int7>("int7"),   rowField<&NmerTemplate::int8>("int8"),
            rowField<&NmerTemplate::int9>("int9"),   rowField<&NmerTemplate::int10>("int10"),
            rowField<&NmerTemplate::int11>("int11"), rowField<&NmerTemplate::int12>("int12"),
            rowField<&NmerTemplate::int13>("int13"), rowField<&NmerTemplate::int14>("int14"),
            rowField<&NmerTemplate::int15>("int15"), rowField<&NmerTemplate::int16>("int16"),
            rowField<&NmerTemplate::int17>("int17"), rowField<&NmerTemplate::int18>("int18"),
            rowField<&NmerTemplate::int19>("int19"),
        }};
    return layout;
}
