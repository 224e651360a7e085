/*
 * Reads and writes question rows, and supplies their field list to derived classes under other
 * names. read and write here call QuestionTemplate::layout() even for a derived row, because
 * layout() is static; this works as layoutNamed gives both the same fields.
 */
#include "data/QuestionTemplate.h"

#include "data/RowLayout.h"

void QuestionTemplate::read(ByteBuffer* buffer) {
    layout().read(this, buffer);
}

// Null at either pointer level means nothing is written.
void QuestionTemplate::write(ByteBuffer** buffer) {
    layout().write(this, buffer ? *buffer : nullptr);
}

const RowLayout& QuestionTemplate::layout() {
    static const RowLayout layout = layoutNamed("QuestionTemplate", &createRow<QuestionTemplate>);
    return layout;
}

// Returns a fresh layout by value, so the caller must store it, as each layout() does in its
// static. The create function should make rows of the named class; the member pointers also fit
// classes derived from QuestionTemplate.
RowLayout QuestionTemplate::layoutNamed(const char* className, IExcelBean* (*create)()) {
    return RowLayout{className,
                     create,
                     {
                         rowField<&QuestionTemplate::id>("id"),
                         rowField<&QuestionTemplate::text>("text"),
                         rowField<&QuestionTemplate::questionType>("questionType"),
                         rowField<&QuestionTemplate::answer1>("answer1"),
                         rowField<&QuestionTemplate::answer2>("answer2"),
                         rowField<&QuestionTemplate::answer3>("answer3"),
                         rowField<&QuestionTemplate::answer4>("answer4"),
                         rowField<&QuestionTemplate::answer5>("answer5"),
                         rowField<&QuestionTemplate::answer6>("answer6"),
                         rowField<&QuestionTemplate::rightAnswer>("rightAnswer"),
                         rowField<&QuestionTemplate::level>("level"),
                         rowField<&QuestionTemplate::answerKind>("answerKind"),
                         rowField<&QuestionTemplate::explanation>("explanation"),
                     }};
}
