#pragma once

#include <string>

// The payment request of a diamond-shop good to the Java side. The outcome comes back as a
// server push, not through the bridge.
class MyPay {
public:
    // Does nothing for a good the cached shop list does not hold.
    static void pay(const std::string& goodId);

    // "goodId@price@name@roleId_goodId_serverId@callbackUrl", the price with two decimals.
    static std::string buildPayValue(const std::string& goodId, float price, const std::string& goodName,
                                     const std::string& roleId, const std::string& serverId,
                                     const std::string& callbackUrl);
};
