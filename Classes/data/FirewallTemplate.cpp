/*
 * Gives FirewallTemplate the question layout, with its own name and row maker.
 */
#include "data/FirewallTemplate.h"

#include "data/RowLayout.h"

const RowLayout& FirewallTemplate::layout() {
    static const RowLayout layout =
        QuestionTemplate::layoutNamed("FirewallTemplate", &createRow<FirewallTemplate>);
    return layout;
}
