#pragma once

#include <string>
#include <vector>

struct ItemInfo;

// Reads and edits the bag cached under "ItemsInfoNotify". Records stay owned by the cached
// body; lists are copies of its record list. Without a bag everything answers empty or 0 and
// the edits change nothing.
class ItemManager {
public:
    static int getPageCount();
    static int getMaxCount();
    static std::vector<ItemInfo*> getAllItems();
    // -1: every record; otherwise the records whose item row has that item type.
    static std::vector<ItemInfo*> getItemsByType(int type);
    static int getItemCountByTemplateId(const std::string& templateId);
    static ItemInfo* findItemByTemplateId(const std::string& templateId);
    static void addItem(const ItemInfo* info);
    static void delItem(const ItemInfo* info);
    static void updateItem(const ItemInfo* info);
    static void copyTo(const ItemInfo* from, ItemInfo* to);
    // Slots the bag expansion asks for: 3, or the smaller gap to the maximum.
    static int expansionSlots();

    ItemManager() = delete;
};
