#pragma once

#include <string>
#include <vector>

// The bag's and the mailbox's arithmetic, apart from the windows so that it can be checked alone.
namespace bagrules {

constexpr int kSlotsPerPage = 18;
constexpr int kAllItems = -1;
// Slots one expansion offers.
constexpr int kExpansionStep = 3;

struct Pages {
    int pages = 1;   // pages drawn
    int usable = 0;  // slots that are open; the rest of the drawn pages is locked
};

// The all view (filter -1): the open slots o, a partial last page, and one page of locks only when o
// fills its pages and the maximum m lies beyond. A filtered view of n items has no locks. Never
// fewer pages than the items need, nor fewer than one.
Pages pagesFor(int filter, int open, int maximum, int itemCount);

// The page shown after a redraw asked for `requested` (1-based): the last page that holds items
// when the request lies beyond it, unless `stay` (a granted expansion keeps the tapped page).
// Clamped to the drawn pages.
int pageShown(int requested, int itemCount, int pageTotal, bool stay);

// Slots an expansion asks for: 3, or the gap to the maximum when that is smaller and above 0.
int expansionSlots(int open, int maximum);

// Price of the slots an expansion opens (`slots`, from expansionSlots) from a lookup of (gold,
// diamond) per slot number; the lookup answers false for a slot without a row, which ends the
// sum. Near the maximum only the slots really opened are priced, as the server charges them.
struct Price {
    long long gold = 0;
    long long diamond = 0;
    bool inDiamonds() const { return gold < 1; }
};
template <class Lookup>
Price expansionPrice(int open, int slots, Lookup lookup) {
    Price price;
    for (int i = 1; i <= slots; ++i) {
        int gold = 0, diamond = 0;
        if (!lookup(open + i, gold, diamond))
            break;
        price.gold += gold;
        price.diamond += diamond;
    }
    return price;
}

// A mail's attachment "id:count": the id and the count (0 when the count is missing or not a
// whole number). An empty id means no usable attachment.
struct Attachment {
    std::string itemId;
    int count = 0;
};
Attachment parseAttachment(const std::string& text);

// Besides items of the item table a mail may carry gold or diamonds for the purse, named by the
// ids "gold" and "diamond" (which the item table never uses).
enum class AttachmentKind { kItem, kGold, kDiamond };
AttachmentKind attachmentKind(const std::string& itemId);
// The picture of an attachment: its item's icon (the placeholder for an item the table lacks),
// the coin or the crystal.
std::string attachmentIcon(const std::string& itemId);
// What the mail view says under the picture of gold or diamonds ("x500"); "" for an item, whose
// count is not shown.
std::string attachmentAmount(const Attachment& attachment);

// The text cut, with an ellipsis, to what one line of that width holds in the pack's font.
std::string fitLine(const std::string& text, float width, float fontSize);

// What a take-all reply really took among the mails asked for: ids not asked for are ignored, and
// an asked id the reply does not name as taken counts as failed.
struct TakeReport {
    std::vector<std::string> taken, failed;
    // The toast: all taken, some taken, none taken.
    std::string text() const;
};
TakeReport takeReport(const std::vector<std::string>& asked, const std::vector<std::string>& takenIds);

}  // namespace bagrules
