/*
 * Rows of this class hand both reading and writing to one shared field table, so the two
 * directions cannot drift apart in field order.
 */
#include "data/DrdtzymsTemplate.h"

#include "data/RowLayout.h"

void DrdtzymsTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// A null outer pointer is passed on as a null buffer, so it is never dereferenced here.
void DrdtzymsTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

// Entries follow the record: int2 and int3 come before the three string lists, and moving one
// shifts what the later fields read.
const RowLayout& DrdtzymsTemplate::layout() {
    static const RowLayout layout{"DrdtzymsTemplate",
                                  &createRow<DrdtzymsTemplate>,
                                  {
                                      rowField<&DrdtzymsTemplate::id>("id"),
                                      rowField<&DrdtzymsTemplate::int2>("int2"),
                                      rowField<&DrdtzymsTemplate::int3>("int3"),
                                      rowField<&DrdtzymsTemplate::boxIds>("boxIds"),
                                      rowField<&DrdtzymsTemplate::boxWeights>("boxWeights"),
                                      rowField<&DrdtzymsTemplate::questionRange>("questionRange"),
                                  }};
    return layout;
}
