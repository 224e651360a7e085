/*
 * Reads and writes a row whose last field is a list of step ids, using the field order in
 * layout().
 */
#include "data/TeachGroupTemplate.h"

#include "data/RowLayout.h"

void TeachGroupTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// Null at either level skips the write.
void TeachGroupTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& TeachGroupTemplate::layout() {
    // stepIds is stored as a count followed by that many strings, so its length can vary by row.
    static const RowLayout layout{"TeachGroupTemplate",
                                  &createRow<TeachGroupTemplate>,
                                  {
                                      rowField<&TeachGroupTemplate::id>("id"),
                                      rowField<&TeachGroupTemplate::int2>("int2"),
                                      rowField<&TeachGroupTemplate::stepIds>("stepIds"),
                                  }};
    return layout;
}
