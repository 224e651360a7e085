/*
 * Orders the shop's lists, picks its currency icons and works out prices and how many units a
 * purse covers. The functions keep no state of their own; fragmentsHeld reads the bag through
 * ItemManager, while the others work from their arguments. unitPrice yields the price that
 * mostUnits divides by, and fragmentsHeld the purse it uses for an exchange.
 */
#include "gameComponet/ui/layer/ShopRules.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "data/PropTemplate.h"
#include "data/ZymsTemplate.h"
#include "net/messages/RoleItemMessages.h"
#include "service/HttpResponseObject.h"
#include "service/ItemManager.h"

namespace shoprules {

void sortGoods(std::vector<PropTemplate*>& goods) {
    // A null row gets the largest 64-bit key, so it sorts behind any real shopOrder without being
    // dereferenced.
    exchangeSort(goods, [](const PropTemplate* row) { return row ? static_cast<int64_t>(row->shopOrder) : INT64_MAX; });
}

void sortPackages(std::vector<ShopGood*>& packages) {
    exchangeSort(packages, [](const ShopGood* good) { return good ? good->price : 1e300; });
}

int rowCount(std::size_t goods) {
    // A started row counts as a whole one: 8 goods give 2 rows, 9 give 3, and 0 give 0.
    return static_cast<int>(goods / 4 + (goods % 4 ? 1 : 0));
}

const char* cellCurrencyFrame(int kind, int currency) {
    if (kind == kExchange)
        return "suipian-1.png";
    switch (currency) {
    case kGold: return "jinbi-1.png";
    case kDiamond: return "zuanshi-1.png";
    case kMoney: return "renminbi-1.png";
    default: return nullptr;
    }
}

const char* totalCurrencyFrame(int kind, int currency) {
    if (kind == kExchange)
        return "suipian.png";
    if (currency == kGold)
        return "jibi.png";
    if (currency == kDiamond)
        return "zuanshi.png";
    return nullptr;
}

int unitPrice(const PropTemplate& good, int kind) {
    return kind == kExchange ? good.exchangePrice : good.shopPrice;
}

int mostUnits(int kind, int currency, int64_t gold, int64_t diamonds, int64_t fragments, int price) {
    int64_t purse = 0;
    if (kind == kExchange)
        purse = fragments;
    else if (currency == kGold)
        purse = gold;
    else if (currency == kDiamond)
        purse = diamonds;
    else
        return 0;
    if (price < 0 || purse < 0)
        return 0;
    if (price == 0)
        return kMostPerPurchase;
    // The cap is applied in 64 bits before narrowing, so a huge purse can't overflow the int. 250
    // gold at a price of 60 gives 4.
    return static_cast<int>(std::min<int64_t>(purse / price, kMostPerPurchase));
}

int64_t fragmentsHeld() {
    int64_t sum = 0;
    for (const ItemInfo* item : ItemManager::getAllItems())
        if (item && item->templateId == kFragmentId && item->count > 0)
            sum += item->count;
    return sum;
}

int staminaPurchaseNumber(int purchasesMade) {
    // Purchases made of 0, 1 and 2 give 1, 2 and 3; higher counts stay at 3 and negative ones
    // count as 0.
    return std::min(std::max(purchasesMade, 0), 2) + 1;
}

const ZymsTemplate* staminaPriceRow(const std::vector<ZymsTemplate*>& rows, int purchaseNumber) {
    for (const ZymsTemplate* row : rows)
        if (row && row->purchaseNumber == purchaseNumber)
            return row;
    return nullptr;
}

std::string yuanText(double price) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", price);
    return std::string(text) + "元";
}

}  // namespace shoprules
