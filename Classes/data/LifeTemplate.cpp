/*
 * Gives LifeTemplate the question record layout under its own name and maker.
 */
#include "data/LifeTemplate.h"

#include "data/RowLayout.h"

const RowLayout& LifeTemplate::layout() {
    static const RowLayout layout = QuestionTemplate::layoutNamed("LifeTemplate", &createRow<LifeTemplate>);
    return layout;
}
