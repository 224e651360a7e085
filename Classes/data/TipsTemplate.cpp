#include "data/TipsTemplate.h"

#include "data/RowLayout.h"

void TipsTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void TipsTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& TipsTemplate::layout() {
    static const RowLayout layout{"TipsTemplate",
                                  &createRow<TipsTemplate>,
                                  {
                                      rowField<&TipsTemplate::id>("id"),
                                      rowField<&TipsTemplate::text>("text"),
                                  }};
    return layout;
}
