#pragma once

class KPComponent;
class KPLabel;

// Keeps a player's name inside the room its row or popup gives it: a name too wide is cut at a
// character and ends in "…", so it never runs under a button or out of its frame.
namespace textfit {

constexpr const char* kEllipsis = "…";

// Cuts the label's text to at most maxWidth pixels (the label's own scale counted).
void fitWidth(KPLabel* label, float maxWidth);
// For a label anchored at its left edge: cuts it to end `margin` before the left edge of `limit`.
// Nothing happens when either is missing or the limit does not lie to the label's right.
void fitBefore(KPLabel* label, KPComponent* limit, float margin);

}  // namespace textfit
