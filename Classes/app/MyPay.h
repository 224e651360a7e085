#pragma once

#include <string>

// The payment request of a diamond-shop good to the Java side. The outcome comes back as a
// server push, not through the bridge: nothing here reports a payment as done.
class MyPay {
public:
    // False, sending nothing, for a good the cached shop list does not hold and in guest play
    // (no account to credit).
    static bool pay(const std::string& goodId);

    // "goodId@price@name@orderId@callbackUrl", the price with two decimals and the order id
    // "roleId_goodId_serverId_serial". A "@" or "%" inside a field is percent-encoded, so the
    // Java side's split on "@" always finds five fields.
    static std::string buildPayValue(const std::string& goodId, float price, const std::string& goodName,
                                     const std::string& orderId, const std::string& callbackUrl);
    // The order id of one purchase: the serial makes each purchase's id its own.
    static std::string orderId(const std::string& roleId, const std::string& goodId, const std::string& serverId,
                               const std::string& serial);
    // "@" -> "%40", "%" -> "%25"; everything else as it is.
    static std::string escapeField(const std::string& field);
};
