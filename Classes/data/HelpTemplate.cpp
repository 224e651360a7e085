/*
 * Reads and writes a help entry through one field table shared by all rows.
 */
#include "data/HelpTemplate.h"

#include "data/RowLayout.h"

void HelpTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void HelpTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

// All three fields are strings, so swapping title and body here would still read without failing
// but would show up as exchanged texts.
const RowLayout& HelpTemplate::layout() {
    static const RowLayout layout{"HelpTemplate",
                                  &createRow<HelpTemplate>,
                                  {
                                      rowField<&HelpTemplate::id>("id"),
                                      rowField<&HelpTemplate::title>("title"),
                                      rowField<&HelpTemplate::body>("body"),
                                  }};
    return layout;
}
