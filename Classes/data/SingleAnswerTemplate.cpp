/*
 * Carries a tollgate row to and from its binary record by giving RowLayout the 21 fields in
 * layout(). Both directions use that one list, so a new field needs a member in the class and an
 * entry at its place in the record.
 */
#include "data/SingleAnswerTemplate.h"

#include "data/RowLayout.h"

// Fields missing from a short record are still assigned whatever the failed buffer returns, so
// defaults set in the class may not survive. Check the buffer's failure flag afterwards.
void SingleAnswerTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// Does nothing when either the outer pointer or the buffer it points to is null.
void SingleAnswerTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& SingleAnswerTemplate::layout() {
    // The record is one string, then 14 integers from questionLevel to wrongScore, then six
    // strings from mapName to teacherName. An integer entry added among the strings would have to
    // sit at the same place in the data, or the following strings would be read from the wrong
    // bytes.
    static const RowLayout layout{"SingleAnswerTemplate",
                                  &createRow<SingleAnswerTemplate>,
                                  {
                                      rowField<&SingleAnswerTemplate::id>("id"),
                                      rowField<&SingleAnswerTemplate::questionLevel>("questionLevel"),
                                      rowField<&SingleAnswerTemplate::questionCount>("questionCount"),
                                      rowField<&SingleAnswerTemplate::oneStarPercent>("oneStarPercent"),
                                      rowField<&SingleAnswerTemplate::twoStarPercent>("twoStarPercent"),
                                      rowField<&SingleAnswerTemplate::threeStarPercent>("threeStarPercent"),
                                      rowField<&SingleAnswerTemplate::int7>("int7"),
                                      rowField<&SingleAnswerTemplate::rightScore>("rightScore"),
                                      rowField<&SingleAnswerTemplate::int9>("int9"),
                                      rowField<&SingleAnswerTemplate::staminaCost>("staminaCost"),
                                      rowField<&SingleAnswerTemplate::int11>("int11"),
                                      rowField<&SingleAnswerTemplate::freeRightScore>("freeRightScore"),
                                      rowField<&SingleAnswerTemplate::int13>("int13"),
                                      rowField<&SingleAnswerTemplate::int14>("int14"),
                                      rowField<&SingleAnswerTemplate::wrongScore>("wrongScore"),
                                      rowField<&SingleAnswerTemplate::mapName>("mapName"),
                                      rowField<&SingleAnswerTemplate::comment0>("comment0"),
                                      rowField<&SingleAnswerTemplate::comment1>("comment1"),
                                      rowField<&SingleAnswerTemplate::comment2>("comment2"),
                                      rowField<&SingleAnswerTemplate::comment3>("comment3"),
                                      rowField<&SingleAnswerTemplate::teacherName>("teacherName"),
                                  }};
    return layout;
}
