/*
 * Turns one five-field row into bytes and back, using the same list in layout for both.
 */
#include "data/Box3Template.h"

#include "data/RowLayout.h"

void Box3Template::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void Box3Template::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& Box3Template::layout() {
    // One shared instance serves every row of this class. The row itself is passed to the layout
    // by read and write, so nothing about a particular row is stored here.
    static const RowLayout layout{"Box3Template",
                                  &createRow<Box3Template>,
                                  {
                                      rowField<&Box3Template::id>("id"),
                                      rowField<&Box3Template::text2>("text2"),
                                      rowField<&Box3Template::int3>("int3"),
                                      rowField<&Box3Template::int4>("int4"),
                                      rowField<&Box3Template::int5>("int5"),
                                  }};
    return layout;
}
