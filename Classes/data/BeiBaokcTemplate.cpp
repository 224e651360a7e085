/*
 * Reads and writes the price row of a bag slot, both directions driven by the list in layout.
 */
#include "data/BeiBaokcTemplate.h"

#include "data/RowLayout.h"

void BeiBaokcTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void BeiBaokcTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& BeiBaokcTemplate::layout() {
    // The gold price comes before the diamond price in the record; swapping these entries would
    // exchange the two prices without any read error.
    static const RowLayout layout{"BeiBaokcTemplate",
                                  &createRow<BeiBaokcTemplate>,
                                  {
                                      rowField<&BeiBaokcTemplate::id>("id"),
                                      rowField<&BeiBaokcTemplate::goldPrice>("goldPrice"),
                                      rowField<&BeiBaokcTemplate::diamondPrice>("diamondPrice"),
                                  }};
    return layout;
}
