#pragma once

#include <string>
#include <vector>

struct ShopGood;

// Answers from the shop reply cached under "ShopResponse".
class ShopInfoManager {
public:
    // The goods stay owned by the cached reply.
    static std::vector<ShopGood*> getAllGoods();
    static ShopGood* findGoodById(const std::string& goodId);
    // The cached reply's call-back address (even when empty); the default without a reply.
    static std::string getCallBackUrl();

    ShopInfoManager() = delete;
};
