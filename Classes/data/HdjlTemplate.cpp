/*
 * Converts an eleven-field row to and from its record; read and write only forward to the shared
 * layout, so a change to the record is made in the field list alone.
 */
#include "data/HdjlTemplate.h"

#include "data/RowLayout.h"

void HdjlTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void HdjlTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

// Texts and ints are interleaved, so order matters: text6 is the sixth entry, between int5 and
// int7. An entry dropped from the middle would make each later field start at the wrong place in
// the record.
const RowLayout& HdjlTemplate::layout() {
    static const RowLayout layout{"HdjlTemplate",
                                  &createRow<HdjlTemplate>,
                                  {
                                      rowField<&HdjlTemplate::id>("id"),
                                      rowField<&HdjlTemplate::text2>("text2"),
                                      rowField<&HdjlTemplate::int3>("int3"),
                                      rowField<&HdjlTemplate::int4>("int4"),
                                      rowField<&HdjlTemplate::int5>("int5"),
                                      rowField<&HdjlTemplate::text6>("text6"),
                                      rowField<&HdjlTemplate::int7>("int7"),
                                      rowField<&HdjlTemplate::int8>("int8"),
                                      rowField<&HdjlTemplate::int9>("int9"),
                                      rowField<&HdjlTemplate::text10>("text10"),
                                      rowField<&HdjlTemplate::text11>("text11"),
                                  }};
    return layout;
}
