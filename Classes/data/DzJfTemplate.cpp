/*
 * Loads and stores a duel score step through a single field table that serves both directions.
 */
#include "data/DzJfTemplate.h"

#include "data/RowLayout.h"

void DzJfTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void DzJfTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

// minSecondsLeft and score are both int32_t, so swapping their entries would still read without
// failing but would exchange the two values.
const RowLayout& DzJfTemplate::layout() {
    static const RowLayout layout{"DzJfTemplate",
                                  &createRow<DzJfTemplate>,
                                  {
                                      rowField<&DzJfTemplate::id>("id"),
                                      rowField<&DzJfTemplate::minSecondsLeft>("minSecondsLeft"),
                                      rowField<&DzJfTemplate::score>("score"),
                                  }};
    return layout;
}
