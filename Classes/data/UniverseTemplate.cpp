#include "data/UniverseTemplate.h"

#include "data/RowLayout.h"

const RowLayout& UniverseTemplate::layout() {
    static const RowLayout layout =
        QuestionTemplate::layoutNamed("UniverseTemplate", &createRow<UniverseTemplate>);
    return layout;
}
