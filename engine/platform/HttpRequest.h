#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// Completion call-back of a request: called on the GL thread with the client and the response.
typedef void (Ref::*SEL_HttpResponse)(HttpClient* client, HttpResponse* response);
#define ENGINE_HTTP_RESPONSE(fn) static_cast<engine::SEL_HttpResponse>(&fn)

// One HTTP exchange to send with HttpClient. Configure it on the GL thread before send; the
// client reads it from its worker thread afterwards, so it must not be changed once sent.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };

    HttpRequest() = default;
    ~HttpRequest() override;
    static HttpRequest* create();  // autoreleased

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setRequestData(const char* data, size_t length);
    const std::vector<char>& getRequestData() const { return data_; }
    // Whole header lines, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // The target is retained from send until its call-back has run.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector);
    Ref* getTarget() const { return target_; }
    SEL_HttpResponse getSelector() const { return selector_; }

    // Seconds; 0 means no limit. Read time-out = longest wait without receiving a byte.
    void setConnectTimeout(int seconds) { connectTimeout_ = seconds; }
    int getConnectTimeout() const { return connectTimeout_; }
    void setReadTimeout(int seconds) { readTimeout_ = seconds; }
    int getReadTimeout() const { return readTimeout_; }
    void setFollowRedirects(bool follow) { followRedirects_ = follow; }
    bool getFollowRedirects() const { return followRedirects_; }

private:
    std::string url_;
    Type type_ = Type::GET;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string tag_;
    Ref* target_ = nullptr;
    SEL_HttpResponse selector_ = nullptr;
    int connectTimeout_ = 30;
    int readTimeout_ = 60;
    bool followRedirects_ = false;
};

}  // namespace engine
