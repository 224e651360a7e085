#pragma once

class KPComponent;
class KPLabel;

// Keeping a one-line text inside the room its layout gives it: a long item name or a large
// amount is drawn smaller (never larger) and moved back inside, instead of running over its
// neighbours. Texts that fit are left where the layout put them.
namespace fittext {

struct Fit {
    float scale = 1.f;
    float x = 0.f;
};

// A text `width` wide, anchored at `anchorX` (0 left, 0.5 centre, 1 right) and placed at x, kept
// within [left, right]: the scale (at most 1) and the x nearest to the given one.
Fit fitSpan(float width, float anchorX, float x, float left, float right);

// Applies fitSpan to the label in its parent's coordinates, from where it was last placed (its
// original position), so that a label fitted before starts again from there for a new text.
void fitLabel(KPLabel* label, float left, float right);

// The left and right edges of a component in its parent's coordinates (its size by its anchor).
float leftOf(KPComponent* component);
float rightOf(KPComponent* component);

}  // namespace fittext
