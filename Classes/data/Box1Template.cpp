/*
 * Reads and writes one row of five fields, with a single list in layout serving both directions.
 */
#include "data/Box1Template.h"

#include "data/RowLayout.h"

void Box1Template::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void Box1Template::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& Box1Template::layout() {
    // Built on first use and shared by all rows. Each entry ties a member to its text name, so a
    // renamed member needs both parts changed together.
    static const RowLayout layout{"Box1Template",
                                  &createRow<Box1Template>,
                                  {
                                      rowField<&Box1Template::id>("id"),
                                      rowField<&Box1Template::text2>("text2"),
                                      rowField<&Box1Template::int3>("int3"),
                                      rowField<&Box1Template::int4>("int4"),
                                      rowField<&Box1Template::int5>("int5"),
                                  }};
    return layout;
}
