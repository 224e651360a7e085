/*
 * Converts a row to and from its binary record by running the field list in layout() through
 * RowLayout, with no field handled by hand here.
 */
#include "data/OutMailboxTemplate.h"

#include "data/RowLayout.h"

// Fills the members in place, in list order, from the buffer's current position; the buffer must
// not be null.
void OutMailboxTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// The outer pointer is tested before it is dereferenced, and RowLayout::write then tests the inner
// one.
void OutMailboxTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& OutMailboxTemplate::layout() {
    // Each entry's kind comes from the member's declared type, so changing that type in the class
    // also changes how the record is read and written.
    static const RowLayout layout{"OutMailboxTemplate",
                                  &createRow<OutMailboxTemplate>,
                                  {
                                      rowField<&OutMailboxTemplate::id>("id"),
                                      rowField<&OutMailboxTemplate::text2>("text2"),
                                      rowField<&OutMailboxTemplate::text3>("text3"),
                                      rowField<&OutMailboxTemplate::text4>("text4"),
                                      rowField<&OutMailboxTemplate::text5>("text5"),
                                      rowField<&OutMailboxTemplate::text6>("text6"),
                                      rowField<&OutMailboxTemplate::text7>("text7"),
                                      rowField<&OutMailboxTemplate::list8>("list8"),
                                      rowField<&OutMailboxTemplate::list9>("list9"),
                                      rowField<&OutMailboxTemplate::int10>("int10"),
                                      rowField<&OutMailboxTemplate::int11>("int11"),
                                  }};
    return layout;
}
