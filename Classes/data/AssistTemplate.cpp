/*
 * Reads and writes one row of six fields through the one field list in layout, which keeps both
 * directions in step.
 */
#include "data/AssistTemplate.h"

#include "data/RowLayout.h"

void AssistTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void AssistTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& AssistTemplate::layout() {
    // Created on the first call and kept until the program ends, so callers may hold the returned
    // reference. A new member takes part in reading and writing only once it is listed here.
    static const RowLayout layout{"AssistTemplate",
                                  &createRow<AssistTemplate>,
                                  {
                                      rowField<&AssistTemplate::id>("id"),
                                      rowField<&AssistTemplate::text2>("text2"),
                                      rowField<&AssistTemplate::text3>("text3"),
                                      rowField<&AssistTemplate::int4>("int4"),
                                      rowField<&AssistTemplate::int5>("int5"),
                                      rowField<&AssistTemplate::int6>("int6"),
                                  }};
    return layout;
}
