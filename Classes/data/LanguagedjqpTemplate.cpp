/*
 * Reads and writes an item-attack bubble text through one field table used in both directions.
 */
#include "data/LanguagedjqpTemplate.h"

#include "data/RowLayout.h"

void LanguagedjqpTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void LanguagedjqpTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

// The record holds the text before itemBubbleType, so a new field must be added at the place it
// has in the record, not simply at the end.
const RowLayout& LanguagedjqpTemplate::layout() {
    static const RowLayout layout{"LanguagedjqpTemplate",
                                  &createRow<LanguagedjqpTemplate>,
                                  {
                                      rowField<&LanguagedjqpTemplate::id>("id"),
                                      rowField<&LanguagedjqpTemplate::text>("text"),
                                      rowField<&LanguagedjqpTemplate::itemBubbleType>("itemBubbleType"),
                                  }};
    return layout;
}
