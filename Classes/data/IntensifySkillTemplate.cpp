/*
 * Sends a six-field row through its own static layout in both directions; the layout belongs to
 * this class alone, so changing it leaves other tables as they are.
 */
#include "data/IntensifySkillTemplate.h"

#include "data/RowLayout.h"

void IntensifySkillTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void IntensifySkillTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

// createRow must name this same class, because the field entries point at members of
// IntensifySkillTemplate and fit no unrelated row type.
const RowLayout& IntensifySkillTemplate::layout() {
    static const RowLayout layout{"IntensifySkillTemplate",
                                  &createRow<IntensifySkillTemplate>,
                                  {
                                      rowField<&IntensifySkillTemplate::id>("id"),
                                      rowField<&IntensifySkillTemplate::int2>("int2"),
                                      rowField<&IntensifySkillTemplate::int3>("int3"),
                                      rowField<&IntensifySkillTemplate::int4>("int4"),
                                      rowField<&IntensifySkillTemplate::int5>("int5"),
                                      rowField<&IntensifySkillTemplate::int6>("int6"),
                                  }};
    return layout;
}
