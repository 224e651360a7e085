/*
 * Builds one engine request per call, hands it to the HTTP client and later turns its completion
 * into a text and a failure number for HttpMessageFactory. The tag ties the two halves together:
 * send stores it as text and onHttpReqFinished reads it back as a number.
 */
#include "service/HttpAPI.h"

#include "app/GameContext.h"

#include <cstdlib>
#include <cstring>

#include "app/GameEvents.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "service/HttpMessageFactory.h"

HttpAPI* HttpAPI::shareHttpAPI() {
    return GameContext::current().httpAPI();
}

void HttpAPI::send(int tag, const std::string& url, const std::string* body,
                   const std::vector<std::string>& headers, int readTimeoutSeconds) {
    auto* request = new engine::HttpRequest();
    request->setHeaders(headers);
    engine::log("--------http url %s", url.c_str());
    request->setUrl(url);
    // The pointer decides, not the length: an empty body still makes a POST, and only null makes a
    // GET.
    request->setRequestType(body ? engine::HttpRequest::Type::POST : engine::HttpRequest::Type::GET);
    request->setResponseCallback(this, ENGINE_HTTP_RESPONSE(HttpAPI::onHttpReqFinished));
    request->setTag(std::to_string(tag));
    if (body)
        request->setRequestData(body->c_str(), std::strlen(body->c_str()));
    request->setConnectTimeout(kConnectTimeoutSeconds);
    request->setReadTimeout(readTimeoutSeconds);
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void HttpAPI::sendHttpRequestByPost(int tag, const std::string& url, const std::string& body,
                                    const std::vector<std::string>& headers, int readTimeoutSeconds) {
    send(tag, url, &body, headers, readTimeoutSeconds);
}

void HttpAPI::sendHttpRequestByPost(int tag, const std::string& url, const std::string& body,
                                    int readTimeoutSeconds) {
    send(tag, url, &body, {}, readTimeoutSeconds);
}

void HttpAPI::sendHttpRequestByGet(int tag, const std::string& url, int readTimeoutSeconds) {
    send(tag, url, nullptr, {}, readTimeoutSeconds);
}

void HttpAPI::onHttpReqFinished(engine::HttpClient*, engine::HttpResponse* response) {
    // Tested before anything else, so a dropped reply neither fires events nor reaches the
    // factory.
    if (response == nullptr || disowned)
        return;
    int tag = response->getHttpRequest() ? std::atoi(response->getHttpRequest()->getTag().c_str()) : -1;
    const long code = response->getResponseCode();
    engine::log("statusCode:%ld", code);
    int failure = 0;
    // Either test alone marks a failure. Status 404 passes on 404, and a transfer that did not
    // succeed despite status 200 passes on 200, which is still not 0.
    if (!response->isSucceed() || code < 200 || code > 299) {
        engine::logWarning("http response error!!!!!! %s", response->getErrorBuffer());
        tag = -1;
        GameEvents::fire(GameEvents::HttpError{});
        GameEvents::fire(GameEvents::LoadClose{});
        // A transfer that never got a status still counts as failed.
        failure = code != 0 ? static_cast<int>(code) : -1;
    }
    const std::vector<char>* data = response->getResponseData();
    std::string text;
    if (data != nullptr && !data->empty()) {
        // The buffer carries its own length and need not end in a zero byte, so the search is
        // bounded by size(). The text stops at the first zero: the bytes "ok", 0, "x" give "ok".
        const void* zero = std::memchr(data->data(), 0, data->size());
        const std::size_t n =
            zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - data->data()) : data->size();
        text.assign(data->data(), n);
    }
    HttpMessageFactory::shareMessageFactory()->dispatchMsg(tag, text, failure);
}
