#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PropTemplate;
class ZymsTemplate;
struct ShopGood;

// The shop's arithmetic, apart from its windows so that it can be checked on its own.
namespace shoprules {

constexpr int kMostPerPurchase = 99;
constexpr const char* kFragmentId = "60";

enum Currency { kGold = 0, kDiamond = 1, kMoney = 2 };
enum Kind { kBuy = 0, kExchange = 1 };

// The goods lists' ordering: for each i, for each j from i on, swap i and j when j's key is below
// i's. Not stable; equal keys come out in the order this exchange leaves them (the lists show them
// so, and players know that order).
template <class T, class Key>
void exchangeSort(std::vector<T>& list, Key key) {
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i; j < list.size(); ++j)
            if (key(list[j]) < key(list[i]))
                std::swap(list[i], list[j]);
}

// Goods by their shop order; rows without a table row go last in their found order.
void sortGoods(std::vector<PropTemplate*>& goods);
// Diamond packages by price, cheapest first.
void sortPackages(std::vector<ShopGood*>& packages);

// Rows of four cells for that many goods.
int rowCount(std::size_t goods);

// The cell's currency icon on the item pages; null keeps the layout's icon.
const char* cellCurrencyFrame(int kind, int currency);
// The quantity prompt's total icon; null keeps the layout's icon.
const char* totalCurrencyFrame(int kind, int currency);

// The price of one unit as the prompt charges it: the shop price to buy, the fragment price to
// exchange.
int unitPrice(const PropTemplate& good, int kind);

// How many units the purse pays for, at most 99. A price of 0 puts no purse limit (and is never
// divided by); a negative price or a good sold for real money can't be bought here (0).
int mostUnits(int kind, int currency, int64_t gold, int64_t diamonds, int64_t fragments, int unitPrice);

// Fragments held: every bag entry of the fragment item counted, not only the first.
int64_t fragmentsHeld();

// The stamina purchase number the next purchase is priced at: 1 to 3.
int staminaPurchaseNumber(int purchasesMade);
// The first price row of that purchase number; null when the table has none.
const ZymsTemplate* staminaPriceRow(const std::vector<ZymsTemplate*>& rows, int purchaseNumber);

// "6.00元".
std::string yuanText(double price);

}  // namespace shoprules
