#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The transport under HttpService: hands requests to the engine's HTTP client and turns each
// completion (on the GL thread) into a reply for HttpMessageFactory.
class HttpAPI : public engine::Ref {
public:
    static HttpAPI* shareHttpAPI();
    void init() {}

    // POST with the tag (as decimal text), the body's bytes and its own read time-out. The body
    // is never logged (it may carry a password).
    void sendHttpRequestByPost(int tag, const std::string& url, const std::string& body,
                               const std::vector<std::string>& headers, int readTimeoutSeconds);
    void sendHttpRequestByPost(int tag, const std::string& url, const std::string& body,
                               int readTimeoutSeconds);
    void sendHttpRequestByGet(int tag, const std::string& url, int readTimeoutSeconds);

    // Completion: a failed transfer or a status outside 2xx fires "HTTP_ERROR_EVENT", then
    // "load_close", and reaches no listener of its tag. The completion of a request sent by a
    // game that has ended meanwhile goes nowhere.
    void onHttpReqFinished(engine::HttpClient* client, engine::HttpResponse* response);

    static constexpr int kConnectTimeoutSeconds = 10;

private:
    friend class GameContext;
    HttpAPI() = default;
    // Its game has ended: the replies still under way are dropped as they arrive.
    void disown() { disowned = true; }
    void send(int tag, const std::string& url, const std::string* body,
              const std::vector<std::string>& headers, int readTimeoutSeconds);

    bool disowned = false;
};
