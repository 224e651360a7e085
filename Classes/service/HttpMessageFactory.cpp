#include "service/HttpMessageFactory.h"

#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

HttpMessageFactory* HttpMessageFactory::shareMessageFactory() {
    static HttpMessageFactory* instance = new HttpMessageFactory();
    return instance;
}

HttpResponseObject* HttpMessageFactory::parse(int tag, const std::string& text) {
    HttpResponseObject* reply = nullptr;
    switch (tag) {
        case HttpService::TAG_REGIST:
            reply = new RegistHttpResponse();
            break;
        case HttpService::TAG_SERVER_LIST:
            reply = new ServerListResponse();
            break;
        case HttpService::TAG_SHOP_LIST:
            reply = new ShopResponse();
            break;
        case HttpService::TAG_VERSION:
            reply = new VersionHttpResponse();
            break;
        case HttpService::TAG_CONFIG:
            reply = new ConfigHttpResponse();
            break;
        default:
            return nullptr;
    }
    reply->read(text);
    return reply;
}

void HttpMessageFactory::dispatchMsg(int tag, const std::string& text, int failureStatus) {
    if (failureStatus != 0) {
        Service::shareService()->excuteHttp(tag, nullptr);
        return;
    }
    Service::shareService()->excuteHttp(tag, parse(tag, text));
}
