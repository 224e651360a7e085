/*
 * Gives JokeTemplate the question record layout under its own name and maker.
 */
#include "data/JokeTemplate.h"

#include "data/RowLayout.h"

const RowLayout& JokeTemplate::layout() {
    static const RowLayout layout = QuestionTemplate::layoutNamed("JokeTemplate", &createRow<JokeTemplate>);
    return layout;
}
