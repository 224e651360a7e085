/*
 * Turns a good's id into one text of five fields and hands it to the Java side as a
 * "pay_for_event". pay looks the good up in the shop list, makes a new order id from role, good,
 * server and a serial, then escapes, joins and sends the fields. The only state kept here is the
 * serial's counter.
 */
#include "app/MyPay.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "app/GameInfo.h"
#include "app/JNIEvent.h"
#include "app/KPEventObj.h"
#include "service/HttpResponseObject.h"
#include "service/RoleInfoManager.h"
#include "service/ShopInfoManager.h"

namespace {

// Wall-clock milliseconds and a count within the process: two purchases of the same good by the
// same role on the same server, even in one millisecond or after a restart, get different ids.
std::string nextSerial() {
    // Atomic, so calls from different threads still draw different counts.
    static std::atomic<unsigned> count{0};
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // Adding 1000 and dropping the first digit pads the count to three digits: 7 becomes 1007,
    // then "007". The count starts over after 1000 serials, and the milliseconds tell those apart.
    return std::to_string(ms) + std::to_string(++count % 1000 + 1000).substr(1);
}

}  // namespace

std::string MyPay::escapeField(const std::string& field) {
    std::string out;
    out.reserve(field.size());
    for (char c : field) {
        // Encoding "%" as well keeps the text reversible: a literal "%40" becomes "%2540" and
        // cannot be mistaken for an "@".
        if (c == '@')
            out += "%40";
        else if (c == '%')
            out += "%25";
        else
            out += c;
    }
    return out;
}

std::string MyPay::orderId(const std::string& roleId, const std::string& goodId, const std::string& serverId,
                           const std::string& serial) {
    return roleId + "_" + goodId + "_" + serverId + "_" + serial;
}

std::string MyPay::buildPayValue(const std::string& goodId, float price, const std::string& goodName,
                                 const std::string& orderId, const std::string& callbackUrl) {
    char priceText[64];
    std::snprintf(priceText, sizeof priceText, "%.2f", price);
    // The price goes in unescaped, since a formatted number such as "6.00" holds neither "@" nor
    // "%".
    return escapeField(goodId) + "@" + priceText + "@" + escapeField(goodName) + "@" + escapeField(orderId) + "@" +
           escapeField(callbackUrl);
}

bool MyPay::pay(const std::string& goodId) {
    if (GameInfo::shareGameInfo()->playMode == PLAY_MODE_GUEST)
        return false;
    ShopGood* good = ShopInfoManager::findGoodById(goodId);
    if (!good)
        return false;
    auto* request = new KPEventObj();
    request->value = buildPayValue(
        good->goodId, good->price, good->goodName,
        orderId(RoleInfoManager::getRoleId(), good->goodId, GameInfo::shareGameInfo()->serverId, nextSerial()),
        ShopInfoManager::getCallBackUrl());
    JNIEvent::fireEventToAndroid("pay_for_event", request);
    request->release();
    return true;
}
