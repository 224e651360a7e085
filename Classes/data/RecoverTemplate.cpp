/*
 * Reads and writes a six-field row by giving RowLayout the list in layout(), so a field added
 * there takes part in both directions.
 */
#include "data/RecoverTemplate.h"

#include "data/RowLayout.h"

void RecoverTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// Tests the outer pointer before dereferencing it; a null result makes the write do nothing.
void RecoverTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& RecoverTemplate::layout() {
    // The create entry lets code that holds just the layout make an empty row of this class to
    // read into.
    static const RowLayout layout{"RecoverTemplate",
                                  &createRow<RecoverTemplate>,
                                  {
                                      rowField<&RecoverTemplate::id>("id"),
                                      rowField<&RecoverTemplate::text2>("text2"),
                                      rowField<&RecoverTemplate::text3>("text3"),
                                      rowField<&RecoverTemplate::int4>("int4"),
                                      rowField<&RecoverTemplate::int5>("int5"),
                                      rowField<&RecoverTemplate::int6>("int6"),
                                  }};
    return layout;
}
