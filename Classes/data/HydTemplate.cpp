/*
 * Passes a seven-field row to a shared layout for reading and writing, so neither method names a
 * field itself.
 */
#include "data/HydTemplate.h"

#include "data/RowLayout.h"

void HydTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void HydTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

// Each entry pairs a member with a quoted name. The compiler checks only the member, so after
// renaming one, the quoted name has to be changed by hand.
const RowLayout& HydTemplate::layout() {
    static const RowLayout layout{"HydTemplate",
                                  &createRow<HydTemplate>,
                                  {
                                      rowField<&HydTemplate::id>("id"),
                                      rowField<&HydTemplate::int2>("int2"),
                                      rowField<&HydTemplate::int3>("int3"),
                                      rowField<&HydTemplate::text4>("text4"),
                                      rowField<&HydTemplate::text5>("text5"),
                                      rowField<&HydTemplate::int6>("int6"),
                                      rowField<&HydTemplate::int7>("int7"),
                                  }};
    return layout;
}
