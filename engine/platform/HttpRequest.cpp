/*
 * Keeps one counted reference to the call-back target, released in the destructor, and keeps its
 * own copy of the body bytes.
 */
#include "engine/platform/HttpRequest.h"

namespace engine {

HttpRequest::~HttpRequest() {
    if (target_)
        target_->release();
}

HttpRequest* HttpRequest::create() {
    HttpRequest* request = new HttpRequest();
    request->autorelease();
    return request;
}

// Null or zero length leaves an empty body.
void HttpRequest::setRequestData(const char* data, size_t length) {
    if (data && length) {
        data_.assign(data, data + length);
    } else {
        data_.clear();
    }
}

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
    assignRetained(target_, target);
    selector_ = selector;
}

}  // namespace engine
