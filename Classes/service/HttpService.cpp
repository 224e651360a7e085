/*
 * Composes the addresses and form bodies of the server requests and sends them as POSTs through
 * HttpAPI under their tags. The addresses come from the settings of the current game context,
 * looked up anew at each access, so a change applies to the requests sent after it. Replies do not
 * come back here: they travel by tag from HttpAPI through HttpMessageFactory to Service.
 */
#include "service/HttpService.h"

#include "app/GameContext.h"

#include "service/HttpAPI.h"
#include "service/ShopInfoManager.h"

namespace {
// The accessors below return references into this object, so assigning through them changes the
// current game's settings directly.
HttpServiceSettings& settings() {
    return *GameContext::current().httpSettings();
}
std::string& baseUrl() {
    return settings().baseUrl;
}
std::string& payCallback() {
    return settings().payCallback;
}
std::string& gameServerIp() {
    return settings().gameServerIp;
}
int& gameServerPort() {
    return settings().gameServerPort;
}
constexpr const char* kPayPath = "/GameServer/pay";
// Read time-outs in seconds; the longer one is used by sendVersion alone.
constexpr int kReadTimeout = 60;
constexpr int kVersionReadTimeout = 1000;
}  // namespace

// Strips every trailing slash, so "base//" becomes "base" and the paths, which begin with a slash,
// join cleanly. Since this also replaces the payment call-back, a custom one must be set after the
// base, not before.
void HttpService::setBaseUrl(const std::string& base) {
    std::string b = base;
    while (!b.empty() && b.back() == '/') b.pop_back();
    baseUrl() = b;
    // The default call-back lives on the same server: a base moved at run time (the host's
    // --http-base) must not leave payments addressed to the build's server.
    payCallback() = b + kPayPath;
}

const std::string& HttpService::getBaseUrl() {
    return baseUrl();
}

void HttpService::setGameServerOverride(const std::string& ip, int port) {
    gameServerIp() = ip;
    // Clearing the address clears the port too, so no old port outlives its override.
    gameServerPort() = ip.empty() ? 0 : port;
}

const std::string& HttpService::getGameServerOverrideIp() {
    return gameServerIp();
}

int HttpService::getGameServerOverridePort() {
    return gameServerPort();
}

void HttpService::setDefaultPayCallbackUrl(const std::string& url) {
    payCallback() = url;
}

const std::string& HttpService::getDefaultPayCallbackUrl() {
    return payCallback();
}

// The dots in method names such as "user.server.list" are among the characters formEncode leaves
// alone, so the names appear unchanged in the address.
std::string HttpService::getHttpUrl(const std::string& method) {
    return baseUrl() + "/GameServer/get_api?method=" + formEncode(method);
}

std::string HttpService::formEncode(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // The bytes are taken as unsigned so that the shift below gives an index from 0 to 15; a
    // negative char would index outside the digit table.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // Each other byte becomes a percent sign and two hex digits: "&" is 0x26, so 0x26 >> 4
            // is 2 and 0x26 & 15 is 6, giving "%26". A space becomes "%20", not "+", and a
            // multi-byte UTF-8 character gives one such group per byte.
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string HttpService::appendParam(const std::string& url, const std::string& key,
                                     const std::string& value) {
    // Key and value are encoded separately, so an "=" or "&" inside either cannot be taken for a
    // separator.
    const std::string pair = formEncode(key) + "=" + formEncode(value);
    return url.find('?') != std::string::npos ? url + "&" + pair : url + pair;
}

// The third argument goes between the first two: "x", "y", "=" gives "x=y". Nothing is encoded
// here.
std::string HttpService::appendParam2(const std::string& a, const std::string& b, const std::string& c) {
    return a + c + b;
}

std::string HttpService::registBody(const std::string& account, const std::string& password,
                                    const std::string& deviceId) {
    // The keys are literal and only the values are encoded, so a password "a&b" travels as "a%26b"
    // and stays one field.
    return "account=" + formEncode(account) + "&pwd=" + formEncode(password) +
           "&devId=" + formEncode(deviceId);
}

std::string HttpService::versionBody(const std::string& gameVersion, const std::string& questionVersion) {
    return "type=1&currentGameVersion=" + formEncode(gameVersion) +
           "&currentQuestionVersion=" + formEncode(questionVersion);
}

void HttpService::sendRegist(const std::string& account, const std::string& password,
                             const std::string& deviceId) {
    HttpAPI::shareHttpAPI()->sendHttpRequestByPost(TAG_REGIST, getHttpUrl("user.regist"),
                                                   registBody(account, password, deviceId), {}, kReadTimeout);
}

void HttpService::sendGetServerList() {
    // The request has no parameters, but the empty body still makes it a POST.
    HttpAPI::shareHttpAPI()->sendHttpRequestByPost(TAG_SERVER_LIST, getHttpUrl("user.server.list"), "", {},
                                                   kReadTimeout);
}

void HttpService::sendGetShopList() {
    HttpAPI::shareHttpAPI()->sendHttpRequestByPost(TAG_SHOP_LIST, getHttpUrl("shop.list"), "type=1", {},
                                                   kReadTimeout);
}

void HttpService::sendVersion(const std::string& gameVersion, const std::string& questionVersion) {
    HttpAPI::shareHttpAPI()->sendHttpRequestByPost(TAG_VERSION, getHttpUrl("user.version"),
                                                   versionBody(gameVersion, questionVersion), {},
                                                   kVersionReadTimeout);
}

void HttpService::sendGetConfig() {
    HttpAPI::shareHttpAPI()->sendHttpRequestByPost(TAG_CONFIG, getHttpUrl("user.config"), "", {},
                                                   kReadTimeout);
}

void HttpService::sendPay(const std::string& token, const std::string& userId, const std::string& itemId,
                          const std::string& serverId) {
    const std::string body = "token=" + formEncode(token) + "&user_id=" + formEncode(userId) +
                             "&item_id=" + formEncode(itemId) + "&server_id=" + formEncode(serverId) +
                             "&type=2";
    // Payment goes to the address ShopInfoManager gives, not to one built by getHttpUrl. Its tag
    // has no reply class, so even a successful answer reaches Service as a null reply.
    HttpAPI::shareHttpAPI()->sendHttpRequestByPost(TAG_PAY, ShopInfoManager::getCallBackUrl(), body, {},
                                                   kReadTimeout);
}
