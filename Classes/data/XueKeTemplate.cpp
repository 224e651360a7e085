#include "data/XueKeTemplate.h"

#include "data/RowLayout.h"

void XueKeTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void XueKeTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& XueKeTemplate::layout() {
    static const RowLayout layout{"XueKeTemplate",
                                  &createRow<XueKeTemplate>,
                                  {
                                      rowField<&XueKeTemplate::id>("id"),
                                      rowField<&XueKeTemplate::bankName>("bankName"),
                                      rowField<&XueKeTemplate::text3>("text3"),
                                  }};
    return layout;
}
