/*
 * Moves a ten-field row to and from its record through one shared layout; read and write hold no
 * field logic, so a record change touches only the member and its entry in the list.
 */
#include "data/MailboxTemplate.h"

#include "data/RowLayout.h"

void MailboxTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

void MailboxTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

// Entries run in record order: id, five texts, two lists, then two ints. The name numbers give the
// position, so list7 is seventh and int10 closes the record.
const RowLayout& MailboxTemplate::layout() {
    static const RowLayout layout{"MailboxTemplate",
                                  &createRow<MailboxTemplate>,
                                  {
                                      rowField<&MailboxTemplate::id>("id"),
                                      rowField<&MailboxTemplate::text2>("text2"),
                                      rowField<&MailboxTemplate::text3>("text3"),
                                      rowField<&MailboxTemplate::text4>("text4"),
                                      rowField<&MailboxTemplate::text5>("text5"),
                                      rowField<&MailboxTemplate::text6>("text6"),
                                      rowField<&MailboxTemplate::list7>("list7"),
                                      rowField<&MailboxTemplate::list8>("list8"),
                                      rowField<&MailboxTemplate::int9>("int9"),
                                      rowField<&MailboxTemplate::int10>("int10"),
                                  }};
    return layout;
}
