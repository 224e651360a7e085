/*
 * Reads and writes a four-field row through one layout shared by all rows of the class.
 */
#include "data/LxdlTemplate.h"

#include "data/RowLayout.h"

void LxdlTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void LxdlTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

// Returns a reference to a function-local static, which stays valid until the program ends, so
// callers may keep it but must not free it.
const RowLayout& LxdlTemplate::layout() {
    static const RowLayout layout{"LxdlTemplate",
                                  &createRow<LxdlTemplate>,
                                  {
                                      rowField<&LxdlTemplate::id>("id"),
                                      rowField<&LxdlTemplate::int2>("int2"),
                                      rowField<&LxdlTemplate::int3>("int3"),
                                      rowField<&LxdlTemplate::int4>("int4"),
                                  }};
    return layout;
}
