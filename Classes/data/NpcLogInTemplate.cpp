/*
 * Reads and writes a row of one string and two integers by walking the field list in layout().
 */
#include "data/NpcLogInTemplate.h"

#include "data/RowLayout.h"

void NpcLogInTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// With no buffer to write to, nothing is written and no error is reported.
void NpcLogInTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& NpcLogInTemplate::layout() {
    // Swapping int2 and int3 would still parse, but with their values exchanged.
    static const RowLayout layout{"NpcLogInTemplate",
                                  &createRow<NpcLogInTemplate>,
                                  {
                                      rowField<&NpcLogInTemplate::id>("id"),
                                      rowField<&NpcLogInTemplate::int2>("int2"),
                                      rowField<&NpcLogInTemplate::int3>("int3"),
                                  }};
    return layout;
}
