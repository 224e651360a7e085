/*
 * Gives EarthTemplate the question record layout under its own name and maker.
 */
#include "data/EarthTemplate.h"

#include "data/RowLayout.h"

const RowLayout& EarthTemplate::layout() {
    static const RowLayout layout = QuestionTemplate::layoutNamed("EarthTemplate", &createRow<EarthTemplate>);
    return layout;
}
