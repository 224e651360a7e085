/*
 * Loads and stores a row through one six-entry field list, which RowLayout walks in the same order
 * in both directions.
 */
#include "data/RankDzTemplate.h"

#include "data/RowLayout.h"

void RankDzTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// A missing buffer is passed on as nullptr, and RowLayout::write returns at once.
void RankDzTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& RankDzTemplate::layout() {
    // The quoted names do not affect the binary record, but text tools see them, so keep each
    // matched to its member.
    static const RowLayout layout{"RankDzTemplate",
                                  &createRow<RankDzTemplate>,
                                  {
                                      rowField<&RankDzTemplate::id>("id"),
                                      rowField<&RankDzTemplate::int2>("int2"),
                                      rowField<&RankDzTemplate::list3>("list3"),
                                      rowField<&RankDzTemplate::list4>("list4"),
                                      rowField<&RankDzTemplate::list5>("list5"),
                                      rowField<&RankDzTemplate::list6>("list6"),
                                  }};
    return layout;
}
