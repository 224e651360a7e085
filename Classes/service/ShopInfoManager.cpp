/*
 * Answers shop questions from the ShopResponse parked in Service's HTTP cache, looked up anew on
 * each call.
 */
#include "service/ShopInfoManager.h"

#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace {
ShopResponse* shop() {
    return dynamic_cast<ShopResponse*>(Service::shareService()->findHttpResponseInStack("ShopResponse"));
}
}  // namespace

// Copies the list of pointers, not the goods.
std::vector<ShopGood*> ShopInfoManager::getAllGoods() {
    ShopResponse* s = shop();
    return s ? s->goods : std::vector<ShopGood*>();
}

// The first match wins; null also when no reply is parked.
ShopGood* ShopInfoManager::findGoodById(const std::string& goodId) {
    for (ShopGood* g : getAllGoods())
        if (g->goodId == goodId)
            return g;
    return nullptr;
}

std::string ShopInfoManager::getCallBackUrl() {
    ShopResponse* s = shop();
    return s ? s->callBackUrl : HttpService::getDefaultPayCallbackUrl();
}
