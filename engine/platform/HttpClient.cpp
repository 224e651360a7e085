/*
 * Carries HTTP requests from a queue to a worker thread and their results back to the GL thread.
 * send queues a request and starts the worker if needed; workerLoop takes requests in order,
 * perform runs each through libcurl into a plain HttpResult, and deliver posts the step that
 * builds the response and calls the target. mutex_ guards the queue and the CA file path, while
 * the atomic stopping_ is also polled in the middle of a transfer. A request taken from the queue
 * is delivered whether it succeeded, failed or was cancelled, and that is where the reference
 * taken by send is given back.
 */
#include "engine/platform/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/platform/CurlSetup.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/scheduler/GLThreadQueue.h"

namespace engine {

namespace {
HttpClient* s_client = nullptr;

// libcurl calls this once per received block, so the body grows by appending. Returning less than
// the block's size would end the transfer with a write error.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::vector<char>*>(user);
    out->insert(out->end(), data, data + size * count);
    return size * count;
}

// Each call brings one header line with its line ending, the status line included. The blank line
// that closes the headers is dropped. When redirects are followed, the lines of every response
// along the way are collected.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::vector<std::string>*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty())
        out->push_back(line);
    return size * count;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero answer aborts the transfer: used to cancel at shutdown.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}
}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!s_client) {
        initCurl();
        s_client = new HttpClient();
    }
    return s_client;
}

// The object is not deleted: completions already posted to the GL thread still hold a pointer to
// it.
void HttpClient::destroyInstance() {
    if (s_client)
        s_client->shutdown();
}

HttpClient::HttpClient() = default;

void HttpClient::setCaFile(const std::string& path) {
    // The worker copies the path under the same lock at the start of a transfer, so a change
    // affects only transfers begun later.
    std::lock_guard<std::mutex> lock(mutex_);
    caFile_ = path;
}

void HttpClient::send(HttpRequest* request) {
    if (!request)
        return;
    // Retained before it is queued, since the worker may take the request as soon as the lock is
    // free.
    request->retain();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(request);
        ensureWorker();
    }
    wake_.notify_one();
}

// Call with mutex_ held. stopping_ has to be cleared before the thread starts, or a worker
// restarted after a shutdown would cancel its requests.
void HttpClient::ensureWorker() {
    if (worker_.joinable())
        return;
    stopping_ = false;
    worker_ = std::thread(&HttpClient::workerLoop, this);
}

void HttpClient::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!worker_.joinable())
            return;
        // Set under the lock so that the worker cannot miss the wake-up between testing its
        // condition and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined without the lock, because the worker needs mutex_ to empty the queue before it can
    // return.
    worker_.join();
    worker_ = std::thread();
}

void HttpClient::workerLoop() {
    for (;;) {
        HttpRequest* request = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return;  // stopping with nothing left
            request = queue_.front();
            queue_.pop_front();
        }
        // Reference counts are not thread-safe: the worker only reads the request and fills a
        // plain result; the response object is made on the GL thread.
        auto result = std::make_shared<HttpResult>();
        // While stopping, the loop still goes through the whole queue, but each request gets an
        // error instead of a transfer.
        if (stopping_) {
            result->error = "cancelled";
        } else {
            perform(request, *result);
        }
        deliver(request, result);
    }
}

void HttpClient::perform(HttpRequest* request, HttpResult& response) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return;
    }
    char error[CURL_ERROR_SIZE] = {0};
    std::string caFile;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        caFile = caFile_;
    }
    curl_easy_setopt(curl, CURLOPT_URL, request->getUrl().c_str());
    applyTransferDefaults(curl, caFile, error);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request->getFollowRedirects() ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request->getConnectTimeout()));
    if (request->getReadTimeout() > 0) {
        // A stall of readTimeout seconds without a byte ends the transfer.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request->getReadTimeout()));
    }
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    // onProgress casts this pointer back to std::atomic<bool>, so the member's type and that cast
    // must change together. libcurl calls it only because NOPROGRESS is 0.
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headers);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");

    curl_slist* headers = nullptr;
    for (const std::string& line : request->getHeaders()) headers = curl_slist_append(headers, line.c_str());
    if (request->getRequestType() == HttpRequest::Type::POST) {
        const std::vector<char>& body = request->getRequestData();
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes; libcurl would otherwise measure it
        // as a C string. POSTFIELDS keeps only the pointer, which stays good as long as the
        // retained request's data is not changed.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
        // Servers of this kind do not speak 100-continue; waiting for it only adds a second.
        headers = curl_slist_append(headers, "Expect:");
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    // Stays 0 when no response arrived, for example when the connection failed.
    response.code = code;
    if (result == CURLE_ABORTED_BY_CALLBACK && stopping_) {
        response.error = "cancelled";
    } else if (result != CURLE_OK) {
        // libcurl does not fill the buffer for every error, so the general text for the code
        // stands in.
        response.error = error[0] ? error : curl_easy_strerror(result);
    } else if (code < 200 || code > 299) {
        // A complete answer outside 200 to 299 counts as failed, as does a 302 when redirects are
        // off. Its body and headers are still delivered.
        response.error = "HTTP status " + std::to_string(code);
    } else {
        response.succeed = true;
    }
    // libcurl does not copy the header list, so it may be freed only after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

void HttpClient::deliver(HttpRequest* request, std::shared_ptr<HttpResult> result) {
    GLThreadQueue::shared()->post([this, request, result] {
        HttpResponse* response = new HttpResponse(request);
        request->release();  // the response holds it now
        response->setResponseCode(result->code);
        response->setSucceed(result->succeed);
        response->setErrorBuffer(result->error);
        // Swapped rather than copied, which leaves the shared result empty; it is not read again.
        response->getResponseData()->swap(result->body);
        response->getResponseHeader()->swap(result->headers);
        Ref* target = request->getTarget();
        SEL_HttpResponse selector = request->getSelector();
        if (target && selector)
            (target->*selector)(this, response);
        // Gives up this function's own reference after the call-back, so a call-back that keeps
        // the response must retain it.
        response->release();
    });
}

}  // namespace engine
