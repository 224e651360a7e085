#pragma once

#include <string>
#include <vector>

#include "rapidjson/document.h"

// Base of every parsed reply of the account and configuration server. Replies are always
// deleted through this base, so what a reply owns is freed with it.
class HttpResponseObject {
public:
    virtual ~HttpResponseObject() = default;
    // The whole reply text: a JSON object whose "data" member carries the payload.
    virtual void read(const std::string& text);
    // One JSON value.
    virtual void read(const rapidjson::Value& value);
    // Not used by the game; returns the empty text.
    virtual std::string write();
};

// The payload-under-"data" rule every reply shares: parses the text and hands its "data"
// member to read(value); a text that does not parse or has no "data" reads nothing.
void readHttpData(HttpResponseObject& reply, const std::string& text);

// Type-checked JSON member reads: a missing or mistyped member gives the neutral default.
namespace httpjson {
std::string text(const rapidjson::Value& object, const char* key);
int integer(const rapidjson::Value& object, const char* key);
float real(const rapidjson::Value& object, const char* key);
}  // namespace httpjson

struct RegistHttpResponse : HttpResponseObject {  // 10001
    // 0 created; -1 taken; -2 account length; -3 password length. A reply without "state"
    // leaves kStateMissing, which no screen treats as success.
    static constexpr int kStateMissing = -100;
    int state = kStateMissing;
    using HttpResponseObject::read;
    void read(const std::string& text) override { readHttpData(*this, text); }
    void read(const rapidjson::Value& data) override;
};

struct ServerConfigInfo : HttpResponseObject {
    std::string name, sid, ip;
    int port = 0;
    int state = 0;
    using HttpResponseObject::read;
    void read(const rapidjson::Value& element) override;
    // A dotted IPv4 address and a port in 1..65535: only such an entry may be connected to.
    bool isUsable() const;
};

struct ServerListResponse : HttpResponseObject {  // 10002
    ~ServerListResponse() override;
    std::vector<ServerConfigInfo*> servers;  // owned; entries with a bad address are left out
    using HttpResponseObject::read;
    void read(const std::string& text) override { readHttpData(*this, text); }
    void read(const rapidjson::Value& data) override;
};

struct ShopGood {
    std::string goodId;
    float price = 0.f;
    std::string goodName;
    std::string des;
    int diamond = 0;
};

struct ShopResponse : HttpResponseObject {  // 10003
    ~ShopResponse() override;
    std::string osType, callBackUrl;
    std::vector<ShopGood*> goods;  // owned
    using HttpResponseObject::read;
    void read(const std::string& text) override { readHttpData(*this, text); }
    void read(const rapidjson::Value& data) override;
};

struct VersionHttpResponse : HttpResponseObject {  // 10004
    std::string gameUrl, questionUrl;
    using HttpResponseObject::read;
    void read(const std::string& text) override { readHttpData(*this, text); }
    void read(const rapidjson::Value& data) override;
};

struct ConfigHttpResponse : HttpResponseObject {  // 10005
    std::string registHttpUrl, roleInfoHttpUrl;
    using HttpResponseObject::read;
    void read(const std::string& text) override { readHttpData(*this, text); }
    void read(const rapidjson::Value& data) override;
};
