/*
 * Reads and writes one title row, with the field list in layout deciding what is transferred in
 * both directions.
 */
#include "data/ChsxTemplate.h"

#include "data/RowLayout.h"

void ChsxTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// The caller passes the address of its buffer pointer; only the pointer behind it is handed on,
// and a null address becomes a null buffer.
void ChsxTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& ChsxTemplate::layout() {
    // Entries follow the record order. The seven doubles real6 to real12 stand side by side and
    // have the same size, so exchanging two of them would still read to the end of the record but
    // put the values into the wrong members.
    static const RowLayout layout{"ChsxTemplate",
                                  &createRow<ChsxTemplate>,
                                  {
                                      rowField<&ChsxTemplate::id>("id"),
                                      rowField<&ChsxTemplate::name>("name"),
                                      rowField<&ChsxTemplate::attributes>("attributes"),
                                      rowField<&ChsxTemplate::text4>("text4"),
                                      rowField<&ChsxTemplate::description>("description"),
                                      rowField<&ChsxTemplate::real6>("real6"),
                                      rowField<&ChsxTemplate::real7>("real7"),
                                      rowField<&ChsxTemplate::real8>("real8"),
                                      rowField<&ChsxTemplate::real9>("real9"),
                                      rowField<&ChsxTemplate::real10>("real10"),
                                      rowField<&ChsxTemplate::real11>("real11"),
                                      rowField<&ChsxTemplate::real12>("real12"),
                                      rowField<&ChsxTemplate::int13>("int13"),
                                      rowField<&ChsxTemplate::icon>("icon"),
                                  }};
    return layout;
}
