/*
 * Fills the typed reply objects from JSON. The text form of read goes through readHttpData, which
 * finds the "data" member and calls the value form of read on the same object; that form copies
 * the fields out. The list replies create their records here and delete them in their destructors.
 */
#include "service/HttpResponseObject.h"

#include <arpa/inet.h>

#include "app/DictionaryHelper.h"
#include "app/KPJsonTool.h"
#include "engine/base/Log.h"
#include "service/HttpService.h"

// The base versions ignore their input, so a class overrides just the form it needs;
// ServerConfigInfo, for one, has only the value form.
void HttpResponseObject::read(const std::string&) {}
void HttpResponseObject::read(const rapidjson::Value&) {}
std::string HttpResponseObject::write() {
    return std::string();
}

void readHttpData(HttpResponseObject& reply, const std::string& text) {
    // Through the game's JSON reader: it refuses hostile nesting before rapidjson recurses into it.
    KPJsonTool json(text);
    // The document belongs to the local reader, so a reply must copy what it wants to keep before
    // this function returns.
    const rapidjson::Value& doc = json.getDocument();
    if (!doc.IsObject()) {
        engine::logWarning("http reply is not a JSON object");
        return;
    }
    auto it = doc.FindMember("data");
    if (it == doc.MemberEnd())
        return;
    // The argument is a JSON value, so this picks the virtual value form, not the text form that
    // led here; there is no endless recursion.
    reply.read(it->value);
}

namespace httpjson {
std::string text(const rapidjson::Value& o, const char* key) {
    return DictionaryHelper::shareHelper()->getStringValue_json(o, key);
}
int integer(const rapidjson::Value& o, const char* key) {
    return DictionaryHelper::shareHelper()->getIntValue_json(o, key);
}
float real(const rapidjson::Value& o, const char* key) {
    return DictionaryHelper::shareHelper()->getFloatValue_json(o, key);
}
}  // namespace httpjson

// A state that is not an integer counts as missing: "state":"0" leaves kStateMissing in place,
// while "state":0 sets 0.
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
    // inet_pton takes numeric addresses only, so a host name fails even with a valid port. Port
    // 65535 passes; 0 and 65536 do not.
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
        // The override is applied before the address check, so a row with a bad address of its own
        // is kept when the override is usable. Its name, sid and state stay as the server sent
        // them.
        if (!HttpService::getGameServerOverrideIp().empty()) {
            s->ip = HttpService::getGameServerOverrideIp();
            s->port = HttpService::getGameServerOverridePort();
        }
        if (!s->isUsable()) {
            engine::logWarning("server list: entry \"%s\" has no usable address, left out", s->sid.c_str());
            // The entry has not joined the list yet, so the destructor would not free it.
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
    // Goods are not filtered as servers are: each array element adds one record.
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
