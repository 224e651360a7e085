/*
 * Holds one reference to its request, so the request outlives the response; null is accepted.
 */
#include "engine/platform/HttpResponse.h"

#include "engine/platform/HttpRequest.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_)
        request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_)
        request_->release();
}

}  // namespace engine
