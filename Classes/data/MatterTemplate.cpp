/*
 * Builds the question layout once under its own class name and row creator.
 */
#include "data/MatterTemplate.h"

#include "data/RowLayout.h"

const RowLayout& MatterTemplate::layout() {
    static const RowLayout layout =
        QuestionTemplate::layoutNamed("MatterTemplate", &createRow<MatterTemplate>);
    return layout;
}
