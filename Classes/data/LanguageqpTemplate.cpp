/*
 * Reads and writes a duel bubble text, with the record order held in one shared field table.
 */
#include "data/LanguageqpTemplate.h"

#include "data/RowLayout.h"

void LanguageqpTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void LanguageqpTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

// roleType and bubbleKind are both int32_t, so exchanging their entries would not fail on reading
// but would file texts under the wrong role and kind.
const RowLayout& LanguageqpTemplate::layout() {
    static const RowLayout layout{"LanguageqpTemplate",
                                  &createRow<LanguageqpTemplate>,
                                  {
                                      rowField<&LanguageqpTemplate::id>("id"),
                                      rowField<&LanguageqpTemplate::text>("text"),
                                      rowField<&LanguageqpTemplate::roleType>("roleType"),
                                      rowField<&LanguageqpTemplate::bubbleKind>("bubbleKind"),
                                  }};
    return layout;
}
