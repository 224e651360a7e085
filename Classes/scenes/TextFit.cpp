#include "scenes/TextFit.h"

#include <algorithm>
#include <map>

#include "engine/render/LabelTTF.h"
#include "gameComponet/ui/parse/componet/ColorLabelObj.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "gameComponet/ui/parse/componet/LabelString.h"

namespace textfit {

namespace {

// The rich label's step under every line; the last line's leaves no ink.
constexpr float kLineGap = 5.f;
const char* const kEllipsis = "…";

void layOut(KPLabelColor* label, const std::string& text, const Style& style, int size, int wrap) {
    label->changeAreaSize(engine::Size::ZERO);
    label->reset();
    label->setWidth(std::max(wrap, 1));
    label->appendLabel2(text, size, style.font, style.color);
}

}  // namespace

float widestLine(KPLabelColor* label) {
    if (label == nullptr)
        return 0.f;
    std::map<int, float> lines;
    for (const ColorLabelObj* run : label->getRuns())
        if (!run->isLineBreak && run->label != nullptr)
            lines[run->lineNumber] += run->label->getContentSize().width;
    float widest = 0.f;
    for (const auto& line : lines) widest = std::max(widest, line.second);
    return widest;
}

bool fits(KPLabelColor* label, const engine::Size& box) {
    if (label == nullptr)
        return false;
    const float height = std::max(label->getAreaSize().height - kLineGap, 0.f);
    return height <= box.height && widestLine(label) <= box.width;
}

int fit(KPLabelColor* label, const std::string& text, const Style& style, const engine::Size& box) {
    if (label == nullptr)
        return 0;
    const int boxWidth = static_cast<int>(box.width);
    const int largest = std::max(style.fontSize, 1);
    const int smallest = std::clamp(style.minFontSize, 1, largest);
    int used = smallest;
    int usedWrap = boxWidth - smallest - 1;
    bool found = false;
    for (int size = largest; size >= smallest && !found; --size) {
        // A line takes one more character while its width is within the wrap: keep that character
        // inside the box.
        const int widest = boxWidth - size - 1;
        for (int wrap : {std::min(style.wrapWidth, widest), widest}) {
            layOut(label, text, style, size, wrap);
            if (fits(label, box)) {
                used = size;
                usedWrap = wrap;
                found = true;
                break;
            }
        }
    }
    // Longer than even the smallest size holds: as much of it as fits, and an ellipsis.
    std::string shown = text;
    if (!found) {
        const LabelString split(text);
        const std::vector<std::string>& chars = split.getChars();
        std::size_t kept = 0, over = chars.size();
        while (over - kept > 1) {
            const std::size_t middle = (kept + over) / 2;
            std::string head;
            for (std::size_t i = 0; i < middle; ++i) head += chars[i];
            layOut(label, head + kEllipsis, style, used, usedWrap);
            (fits(label, box) ? kept : over) = middle;
        }
        shown.clear();
        for (std::size_t i = 0; i < kept; ++i) shown += chars[i];
        shown += kEllipsis;
    }
    // Placed again with the block as wide as its widest line, so that a centred label centres the
    // text itself rather than a wrap width the lines fall short of or reach past.
    layOut(label, shown, style, used, usedWrap);
    const engine::Size area = label->getAreaSize();
    if (label->getLineNum() > 1 && area.height > 0.f) {
        label->changeAreaSize(engine::Size(widestLine(label), area.height));
        label->reset();
        label->appendLabel2(shown, used, style.font, style.color);
    }
    return used;
}

}  // namespace textfit
