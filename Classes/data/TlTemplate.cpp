#include "data/TlTemplate.h"

#include "data/RowLayout.h"

void TlTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void TlTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& TlTemplate::layout() {
    static const RowLayout layout{"TlTemplate",
                                  &createRow<TlTemplate>,
                                  {
                                      rowField<&TlTemplate::id>("id"),
                                      rowField<&TlTemplate::maxStamina>("maxStamina"),
                                      rowField<&TlTemplate::int3>("int3"),
                                      rowField<&TlTemplate::int4>("int4"),
                                      rowField<&TlTemplate::freeModeCost>("freeModeCost"),
                                      rowField<&TlTemplate::int6>("int6"),
                                  }};
    return layout;
}
