/*
 * Reads and writes one five-field row; both directions take their fields from the list in layout.
 */
#include "data/Box2Template.h"

#include "data/RowLayout.h"

void Box2Template::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void Box2Template::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& Box2Template::layout() {
    // Set up on the first call and not changed afterwards, so the returned reference stays good
    // for the rest of the run and costs nothing to fetch per row.
    static const RowLayout layout{"Box2Template",
                                  &createRow<Box2Template>,
                                  {
                                      rowField<&Box2Template::id>("id"),
                                      rowField<&Box2Template::text2>("text2"),
                                      rowField<&Box2Template::int3>("int3"),
                                      rowField<&Box2Template::int4>("int4"),
                                      rowField<&Box2Template::int5>("int5"),
                                  }};
    return layout;
}
