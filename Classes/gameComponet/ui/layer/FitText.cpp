/*
 * Computes a scale and position that keep a text between two edges, and applies them to a label.
 * The edge helpers measure neighbouring components in the same parent coordinates, so their
 * results can serve as those limits.
 */
#include "gameComponet/ui/layer/FitText.h"

#include "engine/render/LabelTTF.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"

namespace fittext {

Fit fitSpan(float width, float anchorX, float x, float left, float right) {
    Fit fit;
    fit.x = x;
    const float room = right - left;
    // An empty text or a room without width keeps scale 1 and the given x; this also avoids
    // dividing by a zero width.
    if (width <= 0.f || room <= 0.f)
        return fit;
    if (width > room)
        fit.scale = room / width;
    // The shift uses the scaled width. In a room from 0 to 100, a centred text 80 wide at x 30
    // starts at -10 and moves to 40; at x 90 it ends at 130 and moves back to 60.
    const float shown = width * fit.scale;
    const float low = x - anchorX * shown;
    if (low < left)
        fit.x += left - low;
    else if (low + shown > right)
        fit.x -= low + shown - right;
    return fit;
}

void fitLabel(KPLabel* label, float left, float right) {
    if (!label || !label->getTTFLabel())
        return;
    const engine::Vec2 placed = label->getOriginalPosition();
    const Fit fit = fitSpan(label->getSize().width, label->getTTFLabel()->getAnchorPoint().x, placed.x, left, right);
    label->setScale(fit.scale);
    // Storing the shifted x as the original would make the next fit start from it and drift.
    label->setPositionNoSetOriginalPosition(engine::Vec2(fit.x, placed.y));
}

namespace {
// A label is measured by the anchor of its inner text, or as centred when it has none.
float anchorXOf(KPComponent* component) {
    if (auto* label = dynamic_cast<KPLabel*>(component))
        return label->getTTFLabel() ? label->getTTFLabel()->getAnchorPoint().x : 0.5f;
    return component->getAnchPoint().x;
}
}  // namespace

float leftOf(KPComponent* component) {
    if (!component)
        return 0.f;
    // The scale counts: 100 wide at scale 0.5, centred at x 200, gives a left edge of 175 and a
    // right edge of 225.
    const float width = component->getSize().width * component->getScaleX();
    return component->getPositionX() - anchorXOf(component) * width;
}

float rightOf(KPComponent* component) {
    if (!component)
        return 0.f;
    const float width = component->getSize().width * component->getScaleX();
    return component->getPositionX() + (1.f - anchorXOf(component)) * width;
}

}  // namespace fittext
