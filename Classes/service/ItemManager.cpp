/*
 * Answers questions about the cached bag and edits its records in place. Each call looks the bag
 * up again through Service, so nothing is remembered between calls. Records are matched for
 * editing by template id and slot together, while counting and finding go by template id alone.
 */
#include "service/ItemManager.h"

#include "data/DateTemplate.h"
#include "data/PropTemplate.h"
#include "net/messages/RoleItemMessages.h"
#include "service/Service.h"

namespace {
ItemsInfoNotify* bag() {
    // The cast also turns a cached body of another class into null, which callers treat as no bag.
    return dynamic_cast<ItemsInfoNotify*>(Service::shareService()->findResponseInStack("ItemsInfoNotify"));
}
}  // namespace

int ItemManager::getPageCount() {
    ItemsInfoNotify* b = bag();
    return b ? b->slotCount : 0;
}

int ItemManager::getMaxCount() {
    ItemsInfoNotify* b = bag();
    return b ? b->maxCount : 0;
}

std::vector<ItemInfo*> ItemManager::getAllItems() {
    ItemsInfoNotify* b = bag();
    return b ? b->items.pointers() : std::vector<ItemInfo*>();
}

std::vector<ItemInfo*> ItemManager::getItemsByType(int type) {
    if (type == -1)
        return getAllItems();
    std::vector<ItemInfo*> out;
    for (ItemInfo* i : getAllItems()) {
        const PropTemplate* row = DateTemplate::shareDateTemplate()->findPropTemplateById(i->templateId);
        // A record whose template has no row is left out for any type but -1.
        if (row != nullptr && row->itemType == type)
            out.push_back(i);
    }
    return out;
}

// Adds up the stacks: two records of the template with counts 5 and 3 give 8.
int ItemManager::getItemCountByTemplateId(const std::string& templateId) {
    int sum = 0;
    for (ItemInfo* i : getAllItems())
        if (i->templateId == templateId)
            sum += i->count;
    return sum;
}

ItemInfo* ItemManager::findItemByTemplateId(const std::string& templateId) {
    for (ItemInfo* i : getAllItems())
        if (i->templateId == templateId)
            return i;
    return nullptr;
}

// Copies these three fields and leaves whatever else the target holds.
void ItemManager::copyTo(const ItemInfo* from, ItemInfo* to) {
    to->count = from->count;
    to->slot = from->slot;
    to->templateId = from->templateId;
}

void ItemManager::addItem(const ItemInfo* info) {
    ItemsInfoNotify* b = bag();
    if (b == nullptr || info == nullptr)
        return;
    // The bag gets a record of its own, so the caller keeps the one it passed.
    auto* copy = new ItemInfo();
    copyTo(info, copy);
    b->items.push_back(copy);
}

void ItemManager::delItem(const ItemInfo* info) {
    ItemsInfoNotify* b = bag();
    if (b == nullptr || info == nullptr)
        return;
    // Walks backwards because erasing shifts later records down; the indexes still to be visited
    // stay valid. Every match goes, not just the first.
    for (std::size_t k = b->items.size(); k-- > 0;) {
        const ItemInfo* i = b->items[k];
        if (i->templateId == info->templateId && i->slot == info->slot)
            b->items.erase(k);
    }
}

void ItemManager::updateItem(const ItemInfo* info) {
    ItemsInfoNotify* b = bag();
    if (b == nullptr || info == nullptr)
        return;
    for (ItemInfo* i : b->items) {
        if (i->templateId == info->templateId && i->slot == info->slot) {
            copyTo(info, i);
            return;
        }
    }
    // Reached when no record has both the same template and slot, so an item reported in a new
    // slot is added beside the old record.
    addItem(info);
}

int ItemManager::expansionSlots() {
    const int gap = getMaxCount() - getPageCount();
    // With a maximum of 40 and 38 slots open the answer is 2; with 30 open it is 3. A gap of 0 or
    // less also gives 3.
    return gap > 0 && gap < 3 ? gap : 3;
}
