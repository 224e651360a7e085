/*
 * Picks the reply class for a tag from a fixed table, lets the new object read the text and passes
 * it on to Service. HttpAPI calls dispatchMsg once for each completion it does not drop.
 */
#include "service/HttpMessageFactory.h"

#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

HttpMessageFactory* HttpMessageFactory::shareMessageFactory() {
    static HttpMessageFactory* instance = new HttpMessageFactory();
    return instance;
}

namespace {

// Gives each reply class a plain function of one common type, so the table can hold a pointer to
// it.
template <class T>
HttpResponseObject* make() {
    return new T();
}

// The reply class of each tag; the payment tag has none.
const struct {
    int tag;
    HttpResponseObject* (*create)();
} kReplyClasses[] = {
    {HttpService::TAG_REGIST, make<RegistHttpResponse>},
    {HttpService::TAG_SERVER_LIST, make<ServerListResponse>},
    {HttpService::TAG_SHOP_LIST, make<ShopResponse>},
    {HttpService::TAG_VERSION, make<VersionHttpResponse>},
    {HttpService::TAG_CONFIG, make<ConfigHttpResponse>},
};

}  // namespace

HttpResponseObject* HttpMessageFactory::parse(int tag, const std::string& text) {
    for (const auto& entry : kReplyClasses) {
        if (entry.tag != tag)
            continue;
        HttpResponseObject* reply = entry.create();
        // The result is not checked: a text without usable data still yields an object, holding
        // its defaults.
        reply->read(text);
        return reply;
    }
    return nullptr;
}

void HttpMessageFactory::dispatchMsg(int tag, const std::string& text, int failureStatus) {
    if (failureStatus != 0) {
        // The text is not parsed after a failure, even if the server sent one.
        Service::shareService()->excuteHttp(tag, nullptr);
        return;
    }
    Service::shareService()->excuteHttp(tag, parse(tag, text));
}
