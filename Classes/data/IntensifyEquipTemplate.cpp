/*
 * Reads and writes a six-field row by way of one static layout, created when the first row is read
 * or written or when layout() is first called directly.
 */
#include "data/IntensifyEquipTemplate.h"

#include "data/RowLayout.h"

void IntensifyEquipTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// Takes a pointer to the buffer pointer, as the base class declares, but uses it only to reach the
// buffer.
void IntensifyEquipTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& IntensifyEquipTemplate::layout() {
    static const RowLayout layout{"IntensifyEquipTemplate",
                                  &createRow<IntensifyEquipTemplate>,
                                  {
                                      rowField<&IntensifyEquipTemplate::id>("id"),
                                      rowField<&IntensifyEquipTemplate::int2>("int2"),
                                      rowField<&IntensifyEquipTemplate::int3>("int3"),
                                      rowField<&IntensifyEquipTemplate::int4>("int4"),
                                      rowField<&IntensifyEquipTemplate::int5>("int5"),
                                      rowField<&IntensifyEquipTemplate::int6>("int6"),
                                  }};
    return layout;
}
