/*
 * Passes reading and writing of a row to the shared RowLayout walker, which follows the four
 * fields listed in layout().
 */
#include "data/NpcTemplate.h"

#include "data/RowLayout.h"

void NpcTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// Unwraps the double pointer first; null at either level makes the write a no-op.
void NpcTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& NpcTemplate::layout() {
    // Built on the first call and kept, so references to it stay valid.
    static const RowLayout layout{"NpcTemplate",
                                  &createRow<NpcTemplate>,
                                  {
                                      rowField<&NpcTemplate::id>("id"),
                                      rowField<&NpcTemplate::text2>("text2"),
                                      rowField<&NpcTemplate::text3>("text3"),
                                      rowField<&NpcTemplate::text4>("text4"),
                                  }};
    return layout;
}
