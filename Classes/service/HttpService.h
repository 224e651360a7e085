#pragma once

#include <string>

#ifndef QG_HTTP_BASE
#define QG_HTTP_BASE "http://127.0.0.1:8080"
#endif
#ifndef QG_PAY_CALLBACK
#define QG_PAY_CALLBACK QG_HTTP_BASE "/GameServer/pay"
#endif

// Where the requests of one game go: the build's servers until the host names others.
class HttpServiceSettings {
public:
    std::string baseUrl = QG_HTTP_BASE;
    std::string payCallback = QG_PAY_CALLBACK;
    std::string gameServerIp;
    int gameServerPort = 0;
};

// Builds the requests to the account and configuration server. Form values are
// percent-encoded; each request carries its own read time-out.
class HttpService {
public:
    enum Tag {
        TAG_REGIST = 10001,
        TAG_SERVER_LIST = 10002,
        TAG_SHOP_LIST = 10003,
        TAG_VERSION = 10004,
        TAG_CONFIG = 10005,
        TAG_PAY = 10006,
    };

    // The base address (scheme and host); the build setting QG_HTTP_BASE until the host sets
    // another (its --http-base switch). A trailing "/" is dropped. The default payment
    // call-back follows it: the new base + "/GameServer/pay".
    static void setBaseUrl(const std::string& base);
    static const std::string& getBaseUrl();
    // The payment call-back used when no shop reply is cached; QG_PAY_CALLBACK by default.
    static void setDefaultPayCallbackUrl(const std::string& url);
    static const std::string& getDefaultPayCallbackUrl();

    // A game server every row of the server list is read as, whatever address the row names
    // (the host's --game-server); an empty ip reads the rows as they are.
    static void setGameServerOverride(const std::string& ip, int port);
    static const std::string& getGameServerOverrideIp();
    static int getGameServerOverridePort();

    static std::string getHttpUrl(const std::string& method);
    // "application/x-www-form-urlencoded" encoding of one value.
    static std::string formEncode(const std::string& value);
    static std::string appendParam(const std::string& url, const std::string& key, const std::string& value);
    static std::string appendParam2(const std::string& a, const std::string& b, const std::string& c);

    static void sendRegist(const std::string& account, const std::string& password,
                           const std::string& deviceId);
    static void sendGetServerList();
    static void sendGetShopList();
    static void sendVersion(const std::string& gameVersion, const std::string& questionVersion);
    static void sendGetConfig();
    static void sendPay(const std::string& token, const std::string& userId, const std::string& itemId,
                        const std::string& serverId);

    // The form bodies, as sent.
    static std::string registBody(const std::string& account, const std::string& password,
                                  const std::string& deviceId);
    static std::string versionBody(const std::string& gameVersion, const std::string& questionVersion);

    HttpService() = delete;
};
