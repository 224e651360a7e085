/*
 * Moves one seven-field row to or from a buffer, with the field order kept in one place for both
 * directions.
 */
#include "data/DzJsTemplate.h"

#include "data/RowLayout.h"

void DzJsTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// The caller's pointer is only read, never replaced; a null outer pointer becomes a null buffer.
void DzJsTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

// The number in a field name is its place in the record: text6 is the sixth entry, after id and
// int2 to int5.
const RowLayout& DzJsTemplate::layout() {
    static const RowLayout layout{"DzJsTemplate",
                                  &createRow<DzJsTemplate>,
                                  {
                                      rowField<&DzJsTemplate::id>("id"),
                                      rowField<&DzJsTemplate::int2>("int2"),
                                      rowField<&DzJsTemplate::int3>("int3"),
                                      rowField<&DzJsTemplate::int4>("int4"),
                                      rowField<&DzJsTemplate::int5>("int5"),
                                      rowField<&DzJsTemplate::text6>("text6"),
                                      rowField<&DzJsTemplate::list7>("list7"),
                                  }};
    return layout;
}
