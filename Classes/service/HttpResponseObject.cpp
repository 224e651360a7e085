#include "service/HttpResponseObject.h"

#include <arpa/inet.h>

#include "engine/base/Log.h"

void HttpResponseObject::read(const std::string&) {}
void HttpResponseObject::read(const rapidjson::Value&) {}
std::string HttpResponseObject::write() {
    return std::string();
}

void readHttpData(HttpResponseObject& reply, const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::log("http reply is not a JSON object");
        return;
    }
    auto it = doc.FindMember("data");
    if (it == doc.MemberEnd())
        return;
    reply.read(it->value);
}

namespace httpjson {
std::string text(const rapidjson::Value& o, const char* key) {
    if (!o.IsObject())
        return std::string();
    auto it = o.FindMember(key);
    if (it == o.MemberEnd() || !it->value.IsString())
        return std::string();
    return std::string(it->value.GetString(), it->value.GetStringLength());
}
int integer(const rapidjson::Value& o, const char* key) {
    if (!o.IsObject())
        return 0;
    auto it = o.FindMember(key);
    if (it == o.MemberEnd())
        return 0;
    if (it->value.IsInt())
        return it->value.GetInt();
    if (it->value.IsNumber()) {
        const double d = it->value.GetDouble();
        if (d >= -2147483648.0 && d <= 2147483647.0)
            return static_cast<int>(d);
    }
    return 0;
}
float real(const rapidjson::Value& o, const char* key) {
    if (!o.IsObject())
        return 0.f;
    auto it = o.FindMember(key);
    if (it == o.MemberEnd() || !it->value.IsNumber())
        return 0.f;
    return static_cast<float>(it->value.GetDouble());
}
}  // namespace httpjson

void RegistHttpResponse::read(const rapidjson::Value& data) {
    if (data.IsObject() && data.HasMember("state") && data["state"].IsInt())
        state = data["state"].GetInt();
}

void ServerConfigInfo::read(const rapidjson::Value& e) {
    name = httpjson::text(e, "name");
    sid = httpjson::text(e, "sid");
    ip = httpjson::text(e, "ip");
    port = httpjson::integer(e, "port");
    state = httpjson::integer(e, "state");
}

bool ServerConfigInfo::isUsable() const {
    in_addr addr{};
    return port > 0 && port <= 65535 && inet_pton(AF_INET, ip.c_str(), &addr) == 1;
}

ServerListResponse::~ServerListResponse() {
    for (ServerConfigInfo* s : servers) delete s;
}

void ServerListResponse::read(const rapidjson::Value& data) {
    if (!data.IsArray())
        return;
    for (const auto& e : data.GetArray()) {
        auto* s = new ServerConfigInfo();
        s->read(e);
        if (!s->isUsable()) {
            engine::log("server list: entry \"%s\" has no usable address, left out", s->sid.c_str());
            delete s;
            continue;
        }
        servers.push_back(s);
    }
}

ShopResponse::~ShopResponse() {
    for (ShopGood* g : goods) delete g;
}

void ShopResponse::read(const rapidjson::Value& data) {
    osType = httpjson::text(data, "osType");
    callBackUrl = httpjson::text(data, "callBackUrl");
    if (!data.IsObject())
        return;
    auto it = data.FindMember("goods");
    if (it == data.MemberEnd() || !it->value.IsArray())
        return;
    for (const auto& e : it->value.GetArray()) {
        auto* g = new ShopGood();
        g->goodId = httpjson::text(e, "goodId");
        g->price = httpjson::real(e, "price");
        g->goodName = httpjson::text(e, "goodName");
        g->des = httpjson::text(e, "des");
        g->diamond = httpjson::integer(e, "diamond");
        goods.push_back(g);
    }
}

void VersionHttpResponse::read(const rapidjson::Value& data) {
    gameUrl = httpjson::text(data, "gameUrl");
    questionUrl = httpjson::text(data, "questionUrl");
}

void ConfigHttpResponse::read(const rapidjson::Value& data) {
    registHttpUrl = httpjson::text(data, "registHttpUrl");
    roleInfoHttpUrl = httpjson::text(data, "roleInfoHttpUrl");
}
