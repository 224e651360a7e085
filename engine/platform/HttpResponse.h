#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpRequest;

// The outcome of one request. Succeeded = the transfer completed and the status is 2xx.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);  // retains the request
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    long getResponseCode() const { return responseCode_; }
    bool isSucceed() const { return succeed_; }
    std::vector<char>* getResponseData() { return &data_; }
    // Response header lines as received, each without its line end.
    std::vector<std::string>* getResponseHeader() { return &headers_; }
    // Why the transfer failed (curl's message or "HTTP status N"); empty on success.
    const char* getErrorBuffer() const { return error_.c_str(); }

    void setResponseCode(long code) { responseCode_ = code; }
    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    HttpRequest* request_;
    long responseCode_ = 0;
    bool succeed_ = false;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string error_;
};

}  // namespace engine
