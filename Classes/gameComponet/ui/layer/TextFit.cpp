/*
 * Shortens a label's text until it fits a width, by setting trial texts and measuring them.
 * fitBefore turns the gap between two components into a width and leaves the cutting to fitWidth.
 */
#include "gameComponet/ui/layer/TextFit.h"

#include <string>
#include <vector>

#include "engine/render/LabelTTF.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "gameComponet/ui/parse/componet/LabelString.h"

namespace textfit {

namespace {

float widthOf(KPLabel* label) {
    engine::Node* node = label->getRendNode();
    // Without a render node the width is 0, which makes fitWidth leave the label alone.
    return node ? node->getContentSize().width * node->getScaleX() * label->getScaleX() : 0.f;
}

float leftEdge(KPComponent* component) {
    engine::Node* node = component->getRendNode();
    // World coordinates make components with different parents comparable.
    return node ? node->convertToWorldSpace(engine::Vec2(0.f, 0.f)).x : 0.f;
}

std::string prefix(const std::vector<std::string>& chars, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += chars[i];
    return text;
}

}  // namespace

void fitWidth(KPLabel* label, float maxWidth) {
    if (!label || maxWidth <= 0.f || widthOf(label) <= maxWidth)
        return;
    const LabelString whole(label->getTxt());
    const std::vector<std::string>& chars = whole.getChars();
    // The longest prefix that fits with the ellipsis: found by halving, each try one rendering.
    std::size_t fits = 0, over = chars.size();
    // `over` starts at the full length, already known to be too wide. With 10 characters of which
    // 6 fit, the tries are 5, 7 and 6.
    while (over - fits > 1) {
        const std::size_t mid = (fits + over) / 2;
        label->setText(prefix(chars, mid) + kEllipsis);
        if (widthOf(label) <= maxWidth)
            fits = mid;
        else
            over = mid;
    }
    // The last try may have been too wide, so the best prefix is set again; if none fitted, only
    // the ellipsis remains.
    label->setText(prefix(chars, fits) + kEllipsis);
}

void fitBefore(KPLabel* label, KPComponent* limit, float margin) {
    if (!label || !limit)
        return;
    const float room = leftEdge(limit) - leftEdge(label) - margin;
    if (room > 0.f)
        fitWidth(label, room);
}

}  // namespace textfit
