#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

class KPLabelColor;

// Puts a text into a rich label so that the laid-out block stays inside a box (a button's face,
// a question board), however long the text. The rich label lets a line run one character past its
// wrap width, so every wrap tried is held to the box's width less one character.
namespace textfit {

struct Style {
    int fontSize = 25;        // the size the screen asks for
    int minFontSize = 12;     // never smaller than this, whatever still overflows
    int wrapWidth = 180;      // the width the screen asks for, tried first at every size
    std::string font = "Helvetica-Bold";
    engine::Color3B color = engine::Color3B::WHITE;
};

// Empties the label and lays the text out once: the screen's own size and wrap when the block fits
// the box; otherwise, size by size downwards, the screen's wrap and then the box's whole width, the
// first that fits; a text the smallest size cannot hold in the box's whole width is cut to what
// fits, with an ellipsis. A block of several lines is then placed by its widest line. Returns the
// size used (0 for a null label).
int fit(KPLabelColor* label, const std::string& text, const Style& style, const engine::Size& box);

// The rendered width of the label's widest line.
float widestLine(KPLabelColor* label);

// Whether the label's block as laid out fits the box: its height (less the gap the label adds
// under its last line) and its widest line.
bool fits(KPLabelColor* label, const engine::Size& box);

}  // namespace textfit
