#include "app/MyPay.h"

#include <cstdio>

#include "app/GameInfo.h"
#include "app/JNIEvent.h"
#include "app/KPEventObj.h"
#include "service/HttpResponseObject.h"
#include "service/RoleInfoManager.h"
#include "service/ShopInfoManager.h"

std::string MyPay::buildPayValue(const std::string& goodId, float price, const std::string& goodName,
                                 const std::string& roleId, const std::string& serverId,
                                 const std::string& callbackUrl) {
    char priceText[64];
    std::snprintf(priceText, sizeof priceText, "%.2f", price);
    std::string orderId = roleId + "_" + goodId + "_" + serverId;
    return goodId + "@" + priceText + "@" + goodName + "@" + orderId + "@" + callbackUrl;
}

void MyPay::pay(const std::string& goodId) {
    ShopGood* good = ShopInfoManager::findGoodById(goodId);
    if (!good)
        return;
    auto* request = new KPEventObj();
    request->value = buildPayValue(good->goodId, good->price, good->goodName, RoleInfoManager::getRoleId(),
                                   GameInfo::shareGameInfo()->serverId, ShopInfoManager::getCallBackUrl());
    JNIEvent::fireEventToAndroid("pay_for_event", request);
    request->release();
}
