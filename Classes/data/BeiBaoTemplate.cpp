/*
 * Reads and writes a row of an id and two further fields, both directions driven by the list in
 * layout.
 */
#include "data/BeiBaoTemplate.h"

#include "data/RowLayout.h"

void BeiBaoTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void BeiBaoTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& BeiBaoTemplate::layout() {
    // Built on first use and shared by all rows; a member left out of the list is not transferred.
    static const RowLayout layout{"BeiBaoTemplate",
                                  &createRow<BeiBaoTemplate>,
                                  {
                                      rowField<&BeiBaoTemplate::id>("id"),
                                      rowField<&BeiBaoTemplate::int2>("int2"),
                                      rowField<&BeiBaoTemplate::int3>("int3"),
                                  }};
    return layout;
}
