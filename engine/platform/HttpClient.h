#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class HttpRequest;
class HttpResponse;

// Asynchronous HTTP over libcurl. Requests run one after the other on a single worker thread;
// each completion is posted to the GL thread (GLThreadQueue) and calls the request's call-back.
// TLS peers and host names are always verified; redirects are followed only when asked.
class HttpClient {
public:
    static HttpClient* getInstance();
    // Cancels what is queued or running (call-backs of cancelled requests still run, failed),
    // stops and joins the worker. The instance stays usable: a later send restarts the worker.
    static void destroyInstance();

    // Retains the request (and its target) until the completion has been delivered.
    void send(HttpRequest* request);

    // Optional CA bundle file for TLS (empty = the system default).
    void setCaFile(const std::string& path);

private:
    HttpClient();
    ~HttpClient() = delete;
    void shutdown();
    void ensureWorker();
    void workerLoop();
    struct HttpResult {
        long code = 0;
        bool succeed = false;
        std::vector<char> body;
        std::vector<std::string> headers;
        std::string error;
    };
    void perform(HttpRequest* request, HttpResult& result);
    void deliver(HttpRequest* request, std::shared_ptr<HttpResult> result);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<HttpRequest*> queue_;
    std::thread worker_;
    std::atomic<bool> stopping_{false};
    std::string caFile_;
};

}  // namespace engine
