/*
 * Carries one five-field row to and from a byte buffer, led both ways by the list in layout.
 */
#include "data/Box4Template.h"

#include "data/RowLayout.h"

void Box4Template::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void Box4Template::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& Box4Template::layout() {
    // Built once on first use. This class has its own list, so a change to its fields has to be
    // made here and does not reach the other row classes.
    static const RowLayout layout{"Box4Template",
                                  &createRow<Box4Template>,
                                  {
                                      rowField<&Box4Template::id>("id"),
                                      rowField<&Box4Template::text2>("text2"),
                                      rowField<&Box4Template::int3>("int3"),
                                      rowField<&Box4Template::int4>("int4"),
                                      rowField<&Box4Template::int5>("int5"),
                                  }};
    return layout;
}
