/*
 * Holds the bag and mail calculations apart from any window: how many pages to show and which one,
 * how many slots to buy, how an attachment's text becomes id, icon and amount, how a line is cut
 * to a width, and how a taking of attachments is reported. The functions keep no state; the icon
 * lookup reads the item table.
 */
#include "gameComponet/ui/layer/BagRules.h"

#include <algorithm>
#include <climits>

#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "engine/base/Log.h"
#include "engine/render/LabelTTF.h"

namespace bagrules {

namespace {
// Rounds up, so a partly filled page counts as one and 0 gives 0.
int pagesOf(int count) { return count / kSlotsPerPage + (count % kSlotsPerPage ? 1 : 0); }
}  // namespace

Pages pagesFor(int filter, int open, int maximum, int itemCount) {
    open = std::max(open, 0);
    itemCount = std::max(itemCount, 0);
    Pages out;
    if (filter == kAllItems) {
        // When the open slots exactly fill their pages and the maximum is not reached, one more
        // page follows: one full page open gives 2.
        out.pages = pagesOf(open) + (open % kSlotsPerPage == 0 && open < maximum ? 1 : 0);
        out.usable = open;
        // A bag holding more than its open slots still shows every item.
        out.pages = std::max({out.pages, pagesOf(itemCount), 1});
        return out;
    }
    if (itemCount == 0) {
        out.pages = 1;
    } else {
        out.pages = pagesOf(itemCount) + (itemCount > kSlotsPerPage ? 1 : 0);
    }
    // Filtered views ignore the open slot count, so each slot on their pages is usable.
    out.usable = out.pages * kSlotsPerPage;
    return out;
}

int pageShown(int requested, int itemCount, int pageTotal, bool stay) {
    const int withItems = pagesOf(std::max(itemCount, 0));
    int page = requested;
    // If items fill 2 pages and page 4 is requested, this falls back to 2; with stay set, 4 is
    // kept as far as pageTotal allows.
    if (withItems < requested && !stay)
        page = std::max(withItems, 1);
    return std::clamp(page, 1, std::max(pageTotal, 1));
}

int expansionSlots(int open, int maximum) {
    // Widened so the subtraction cannot overflow an int.
    const long long gap = static_cast<long long>(maximum) - open;
    // A gap smaller than the step is returned as it is; a gap of zero or less gives the full step.
    return gap > 0 && gap < kExpansionStep ? static_cast<int>(gap) : kExpansionStep;
}

// "gold:50" gives id "gold" and count 50. Without a colon the whole text is the id, and a
// malformed count leaves the default count in place.
Attachment parseAttachment(const std::string& text) {
    Attachment out;
    const std::string::size_type colon = text.find(':');
    out.itemId = text.substr(0, colon);
    if (colon == std::string::npos)
        return out;
    const std::string count = text.substr(colon + 1);
    long long value = 0;
    // Nine digits at most, so the largest value, 999999999, fits an int.
    if (count.empty() || count.size() > 9)
        return out;
    for (char c : count) {
        if (c < '0' || c > '9')
            return out;
        value = value * 10 + (c - '0');
    }
    out.count = static_cast<int>(value);
    return out;
}

AttachmentKind attachmentKind(const std::string& itemId) {
    if (itemId == "gold")
        return AttachmentKind::kGold;
    if (itemId == "diamond")
        return AttachmentKind::kDiamond;
    return AttachmentKind::kItem;
}

std::string attachmentIcon(const std::string& itemId) {
    switch (attachmentKind(itemId)) {
    case AttachmentKind::kGold: return "mail/gold.png";
    case AttachmentKind::kDiamond: return "mail/diamond.png";
    case AttachmentKind::kItem: break;
    }
    const PropTemplate* row = DateTemplate::shareDateTemplate()->findPropTemplateById(itemId);
    if (!row) {
        engine::logWarning("mail: attachment item %s has no row in the item table", itemId.c_str());
        return "items/pic_00001.png";
    }
    return "items/" + row->icon + ".png";
}

std::string attachmentAmount(const Attachment& attachment) {
    if (attachmentKind(attachment.itemId) == AttachmentKind::kItem || attachment.count < 1)
        return std::string();
    return "x" + std::to_string(attachment.count);
}

std::string fitLine(const std::string& text, float width, float fontSize) {
    const auto measure = [fontSize](const std::string& t) {
        return engine::LabelTTF::measureTextWidth(t, "Helvetica-Bold", fontSize);
    };
    if (text.empty() || measure(text) <= width)
        return text;
    std::string cut = text;
    while (!cut.empty()) {
        // One whole UTF-8 character off the end at a time.
        std::size_t end = cut.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
        cut.erase(end);
        if (measure(cut + "…") <= width)
            return cut + "…";
    }
    // Reached only when even the ellipsis alone is too wide.
    return std::string();
}

std::string TakeReport::text() const {
    // No failures counts as success, even when nothing was asked for.
    if (failed.empty())
        return "邮件内道具提取成功";
    if (!taken.empty())
        return "部分邮件内道具提取失败";
    return "邮件内道具提取失败";
}

// Keeps the order of asked and judges each entry by itself, repeats included; taken ids that were
// not asked for are ignored.
TakeReport takeReport(const std::vector<std::string>& asked, const std::vector<std::string>& takenIds) {
    TakeReport report;
    for (const std::string& id : asked) {
        if (std::find(takenIds.begin(), takenIds.end(), id) != takenIds.end())
            report.taken.push_back(id);
        else
            report.failed.push_back(id);
    }
    return report;
}

}  // namespace bagrules
