/*
 * Maps a row to its binary record through the eight-entry list in layout(), which RowLayout
 * follows for both reading and writing.
 */
#include "data/RwjlTemplate.h"

#include "data/RowLayout.h"

void RwjlTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// Yields nullptr when no buffer pointer is given, which RowLayout::write treats as nothing to do.
void RwjlTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& RwjlTemplate::layout() {
    // Strings and integers are mixed here: text5 sits between int4 and int6, so grouping the
    // entries by kind would misread the record.
    static const RowLayout layout{"RwjlTemplate",
                                  &createRow<RwjlTemplate>,
                                  {
                                      rowField<&RwjlTemplate::id>("id"),
                                      rowField<&RwjlTemplate::text2>("text2"),
                                      rowField<&RwjlTemplate::int3>("int3"),
                                      rowField<&RwjlTemplate::int4>("int4"),
                                      rowField<&RwjlTemplate::text5>("text5"),
                                      rowField<&RwjlTemplate::int6>("int6"),
                                      rowField<&RwjlTemplate::int7>("int7"),
                                      rowField<&RwjlTemplate::int8>("int8"),
                                  }};
    return layout;
}
