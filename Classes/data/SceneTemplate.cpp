/*
 * Reads and writes a three-field row by way of RowLayout and the list in layout().
 */
#include "data/SceneTemplate.h"

#include "data/RowLayout.h"

// A null buffer is not accepted here, unlike in write.
void SceneTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void SceneTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

// Static, so the layout can be had without a row.
const RowLayout& SceneTemplate::layout() {
    static const RowLayout layout{"SceneTemplate",
                                  &createRow<SceneTemplate>,
                                  {
                                      rowField<&SceneTemplate::id>("id"),
                                      rowField<&SceneTemplate::text2>("text2"),
                                      rowField<&SceneTemplate::text3>("text3"),
                                  }};
    return layout;
}
