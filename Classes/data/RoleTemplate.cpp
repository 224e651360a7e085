/*
 * Moves a row of seven strings to and from a byte buffer in the order that layout() gives.
 */
#include "data/RoleTemplate.h"

#include "data/RowLayout.h"

// Overwrites all seven strings, so a row can be reused for another record.
void RoleTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void RoleTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& RoleTemplate::layout() {
    // As all the fields are strings, two swapped entries would still read without failure and
    // merely put each picture name in the wrong member. The order here must match the data.
    static const RowLayout layout{"RoleTemplate",
                                  &createRow<RoleTemplate>,
                                  {
                                      rowField<&RoleTemplate::id>("id"),
                                      rowField<&RoleTemplate::head>("head"),
                                      rowField<&RoleTemplate::versusPortrait>("versusPortrait"),
                                      rowField<&RoleTemplate::friendHeadLarge>("friendHeadLarge"),
                                      rowField<&RoleTemplate::friendHeadSmall>("friendHeadSmall"),
                                      rowField<&RoleTemplate::text6>("text6"),
                                      rowField<&RoleTemplate::head2>("head2"),
                                  }};
    return layout;
}
