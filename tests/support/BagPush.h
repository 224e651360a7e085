#pragma once

#include <string>
#include <utility>
#include <vector>

#include "net/messages/RoleItemMessages.h"
#include "service/Service.h"

// Puts a bag push from the server on the response stack, replacing the one there: the items'
// template ids and counts, in slots 1, 2, ... in order.
inline void pushBag(const std::vector<std::pair<std::string, int>>& counts) {
    auto* items = new ItemsInfoNotify();
    int slot = 0;
    for (const auto& c : counts) {
        auto* item = new ItemInfo();
        item->templateId = c.first;
        item->count = c.second;
        item->slot = ++slot;
        items->items.push_back(item);
    }
    Service::shareService()->removeResponseFromStack("ItemsInfoNotify");
    Service::shareService()->pushResponseToStack("ItemsInfoNotify", items);
}
