/*
 * Reads and writes a six-field row through one static layout, which takes the row as an argument
 * and so holds no data of any row.
 */
#include "data/GkcsTemplate.h"

#include "data/RowLayout.h"

void GkcsTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void GkcsTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

// Built on the first call and reused afterwards. Numbers in the names match positions, so text4 is
// the fourth entry, right after int3.
const RowLayout& GkcsTemplate::layout() {
    static const RowLayout layout{"GkcsTemplate",
                                  &createRow<GkcsTemplate>,
                                  {
                                      rowField<&GkcsTemplate::id>("id"),
                                      rowField<&GkcsTemplate::int2>("int2"),
                                      rowField<&GkcsTemplate::int3>("int3"),
                                      rowField<&GkcsTemplate::text4>("text4"),
                                      rowField<&GkcsTemplate::text5>("text5"),
                                      rowField<&GkcsTemplate::int6>("int6"),
                                  }};
    return layout;
}
