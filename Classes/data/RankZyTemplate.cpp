/*
 * Loads and stores a row through its own field list, which has the same names and order as the one
 * in RankDzTemplate but points at this class's members.
 */
#include "data/RankZyTemplate.h"

#include "data/RowLayout.h"

// Needs a non-null buffer positioned at the start of a record.
void RankZyTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void RankZyTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& RankZyTemplate::layout() {
    // The member pointers must name RankZyTemplate, since each accessor casts the row to the class
    // they name.
    static const RowLayout layout{"RankZyTemplate",
                                  &createRow<RankZyTemplate>,
                                  {
                                      rowField<&RankZyTemplate::id>("id"),
                                      rowField<&RankZyTemplate::int2>("int2"),
                                      rowField<&RankZyTemplate::list3>("list3"),
                                      rowField<&RankZyTemplate::list4>("list4"),
                                      rowField<&RankZyTemplate::list5>("list5"),
                                      rowField<&RankZyTemplate::list6>("list6"),
                                  }};
    return layout;
}
