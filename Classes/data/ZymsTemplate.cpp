#include "data/ZymsTemplate.h"

#include "data/RowLayout.h"

void ZymsTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void ZymsTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& ZymsTemplate::layout() {
    static const RowLayout layout{"ZymsTemplate",
                                  &createRow<ZymsTemplate>,
                                  {
                                      rowField<&ZymsTemplate::id>("id"),
                                      rowField<&ZymsTemplate::purchaseNumber>("purchaseNumber"),
                                      rowField<&ZymsTemplate::diamondPrice>("diamondPrice"),
                                      rowField<&ZymsTemplate::int4>("int4"),
                                  }};
    return layout;
}
