/*
 * Drives HttpClient against a real local server process and checks what comes back through the
 * call-back. HttpPeer starts the server, the fixture builds requests aimed at one Receiver, and
 * the answers wait in the GL thread queue until the test thread, marked as the GL thread, drains
 * it in pumpUntil. Receiver then copies the response into fields the test reads. Call-backs are
 * counted over the whole test, so a second request is awaited with a count of 2. TearDown destroys
 * the client and drains the queue, which keeps late answers out of the next test.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/scheduler/GLThreadQueue.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// Starts tests/platform/http_peer.py and reads the port it prints.
class HttpPeer {
public:
    // A non-empty tlsArgs both switches the URLs to https and is passed on to the script. The
    // constructor blocks in fgets until the peer prints its lines or closes the pipe, so the port
    // is known on return. If the start fails, port_ stays 0, which is why the tests assert on
    // port() before sending.
    explicit HttpPeer(const std::string& tlsArgs = "") : scheme_(tlsArgs.empty() ? "http" : "https") {
        std::string command = "python3 " QG_SOURCE_DIR "/tests/platform/http_peer.py 120 " + tlsArgs;
        pipe_ = popen(command.c_str(), "r");
        char line[32] = {0};
        if (pipe_ && fgets(line, sizeof line, pipe_))
            port_ = std::atoi(line);
        // The pid has to come from the peer itself, because popen hands back only a stream.
        if (pipe_ && fgets(line, sizeof line, pipe_))
            pid_ = std::atoi(line);
    }
    ~HttpPeer() {
        if (!pipe_)
            return;
        // A pid of 0 would make kill signal the test's whole process group, so an unread pid must
        // be skipped.
        if (pid_ > 0)
            kill(pid_, SIGTERM);
        // pclose waits for the child to exit, so the signal has to go out first; otherwise the
        // test would wait until the peer ended by itself.
        pclose(pipe_);
    }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::string scheme_;
    FILE* pipe_ = nullptr;
    int port_ = 0;
    pid_t pid_ = 0;
};

// The call-back target: records what arrived and on which thread.
class Receiver : public engine::Ref {
public:
    // Copies everything out of the response so that the test can look at it after the call-back
    // has returned. The single fields describe the latest response only, while calls and order
    // build up over the test.
    void onResponse(HttpClient* client, HttpResponse* response) {
        clientSeen = client;
        calls++;
        thread = std::this_thread::get_id();
        onGLThread = engine::GLThreadQueue::shared()->isGLThread();
        code = response->getResponseCode();
        succeed = response->isSucceed();
        // Assigned as a range, so NUL bytes in a reply do not cut it short.
        body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        error = response->getErrorBuffer();
        tag = response->getHttpRequest()->getTag();
        order.push_back(tag);
    }
    HttpClient* clientSeen = nullptr;
    int calls = 0;
    std::thread::id thread;
    bool onGLThread = false;
    // No test expects -1, so a code of 0 must have come from a response and not from a call-back
    // that never ran.
    long code = -1;
    bool succeed = false;
    std::string body, error, tag;
    std::vector<std::string> order;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GLThreadQueue::shared()->markGLThread();
        receiver_ = new Receiver();
    }
    void TearDown() override {
        HttpClient::getInstance()->setCaFile("");
        // Drops only the fixture's own reference; a request still in flight holds another, so its
        // call-back finds a live target. The drain comes last because destroying the client can
        // itself leave call-backs in the queue.
        receiver_->release();
        HttpClient::destroyInstance();
        engine::GLThreadQueue::shared()->drain();
    }

    // The caller owns the returned request and normally passes that ownership on to
    // sendAndRelease.
    HttpRequest* makeRequest(const std::string& url, const std::string& tag) {
        HttpRequest* request = new HttpRequest();
        request->setUrl(url);
        request->setTag(tag);
        request->setResponseCallback(receiver_, ENGINE_HTTP_RESPONSE(Receiver::onResponse));
        return request;
    }

    // Gives up the caller's reference right after the send. From then on the request lives by the
    // client's own hold, so a test must set all options before this call and not use the pointer
    // after it.
    void sendAndRelease(HttpRequest* request) {
        HttpClient::getInstance()->send(request);
        request->release();
    }

    // Runs "frames" until `count` call-backs have arrived or the time is up.
    bool pumpUntil(int count, double seconds = 15) {
        // The count is the total since SetUp, not the number of new call-backs. Calls are compared
        // before the first drain, so a count already reached returns true at once.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (receiver_->calls < count && std::chrono::steady_clock::now() < deadline) {
            engine::GLThreadQueue::shared()->drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return receiver_->calls >= count;
    }

    Receiver* receiver_ = nullptr;
};

// Returns a loopback port that refuses connections. Binding with port 0 lets the system pick a
// free one, and getsockname reads the choice back.
int refusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);  // nobody listens there now
    return ntohs(addr.sin_port);
}

}  // namespace

TEST_F(HttpClientTest, PostCarriesBodyHeadersAndTagAndCompletesOnTheGLThread) {
    HttpPeer peer;
    ASSERT_NE(peer.port(), 0);
    HttpRequest* request = makeRequest(peer.url("/GameServer/get_api?method=user.regist"), "regist");
    request->setRequestType(HttpRequest::Type::POST);
    const char body[] = "name=a%20b&pwd=x\0y";
    // Only the terminator is left off: 19 - 1 = 18 bytes. Measuring with strlen would stop at the
    // embedded NUL and send 16.
    request->setRequestData(body, sizeof body - 1);
    request->setHeaders({"Content-Type: application/x-www-form-urlencoded", "X-Quiz: 7"});
    sendAndRelease(request);

    EXPECT_EQ(receiver_->calls, 0) << "nothing is delivered before the GL thread drains its queue";
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_EQ(receiver_->clientSeen, HttpClient::getInstance());
    EXPECT_EQ(receiver_->thread, std::this_thread::get_id());
    EXPECT_TRUE(receiver_->onGLThread);
    EXPECT_TRUE(receiver_->succeed);
    EXPECT_EQ(receiver_->code, 200);
    EXPECT_EQ(receiver_->tag, "regist");
    EXPECT_STREQ(receiver_->error.c_str(), "");
    EXPECT_NE(receiver_->body.find("\"path\": \"/GameServer/get_api?method=user.regist\""), std::string::npos)
        << receiver_->body;
    EXPECT_NE(receiver_->body.find("\"body\": \"name=a%20b&pwd=x\\u0000y\""), std::string::npos)
        << "the body goes out byte for byte, NULs included: " << receiver_->body;
    EXPECT_NE(receiver_->body.find("\"contentType\": \"application/x-www-form-urlencoded\""),
              std::string::npos);
    EXPECT_NE(receiver_->body.find("\"custom\": \"7\""), std::string::npos);
}

TEST_F(HttpClientTest, FailuresAreReportedAsFailedResponses) {
    HttpPeer peer;
    ASSERT_NE(peer.port(), 0);
    const struct {
        std::string url;
        long code;
        const char* errorPart;
        std::string body;
    } cases[] = {
        {peer.url("/missing"), 404, "404", "not here"},  // a failed status still hands over its body
        {"http://127.0.0.1:" + std::to_string(refusedPort()) + "/", 0, "", ""},
        {"ftp://127.0.0.1/file", 0, "", ""},  // only HTTP and HTTPS are spoken
        {"not a url", 0, "", ""},
    };
    // Receiver never resets its count, so the third case, for example, waits for a total of 3.
    int expectedCalls = 0;
    for (const auto& c : cases) {
        // The URL doubles as the tag, which proves that the answer checked below belongs to this
        // case and not to an earlier one.
        sendAndRelease(makeRequest(c.url, c.url));
        ASSERT_TRUE(pumpUntil(++expectedCalls)) << c.url;
        EXPECT_FALSE(receiver_->succeed) << c.url;
        EXPECT_EQ(receiver_->code, c.code) << c.url;
        EXPECT_FALSE(receiver_->error.empty()) << c.url;
        EXPECT_NE(receiver_->error.find(c.errorPart), std::string::npos) << receiver_->error;
        EXPECT_EQ(receiver_->tag, c.url);
        EXPECT_EQ(receiver_->body, c.body) << c.url;
    }
}

TEST_F(HttpClientTest, ReadTimeOutEndsAStalledReply) {
    HttpPeer peer;
    ASSERT_NE(peer.port(), 0);
    HttpRequest* request = makeRequest(peer.url("/slow"), "slow");
    request->setReadTimeout(1);
    auto start = std::chrono::steady_clock::now();
    sendAndRelease(request);
    ASSERT_TRUE(pumpUntil(1));
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(receiver_->succeed);
    EXPECT_FALSE(receiver_->error.empty());
    // The bound lies between the two times, leaving a slow machine 5 s of slack over the time-out.
    EXPECT_LT(elapsed, 6.0) << "the peer stalls for 8 s; the 1 s read time-out must end it first";
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWhenAsked) {
    HttpPeer peer;
    ASSERT_NE(peer.port(), 0);
    sendAndRelease(makeRequest(peer.url("/redirect"), "stay"));
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_EQ(receiver_->code, 302);
    // An unfollowed redirect is handed over as it came, and its 302 counts as a failure.
    EXPECT_FALSE(receiver_->succeed);

    HttpRequest* follow = makeRequest(peer.url("/redirect"), "follow");
    follow->setFollowRedirects(true);
    sendAndRelease(follow);
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_EQ(receiver_->code, 200);
    EXPECT_TRUE(receiver_->succeed);
    EXPECT_EQ(receiver_->body, "hello");
}

TEST_F(HttpClientTest, RequestsCompleteInTheOrderSent) {
    HttpPeer peer;
    ASSERT_NE(peer.port(), 0);
    for (int i = 0; i < 5; ++i) {
        // Even numbers ask for the missing page and odd ones for the good page, so the order is
        // checked across failures and successes alike.
        sendAndRelease(makeRequest(peer.url(i % 2 ? "/hello" : "/missing"), std::to_string(i)));
    }
    ASSERT_TRUE(pumpUntil(5));
    EXPECT_EQ(receiver_->order, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

TEST_F(HttpClientTest, TheTargetStaysAliveUntilItsCallBack) {
    HttpPeer peer;
    ASSERT_NE(peer.port(), 0);
    HttpRequest* request = makeRequest(peer.url("/hello"), "kept");
    // Read while the request already holds the target, so before - 1 is the count expected once
    // that hold is gone.
    unsigned before = receiver_->getReferenceCount();
    sendAndRelease(request);
    EXPECT_GT(receiver_->getReferenceCount(), before - 1) << "the request holds the target while in flight";
    ASSERT_TRUE(pumpUntil(1));
    engine::GLThreadQueue::shared()->drain();
    EXPECT_EQ(receiver_->getReferenceCount(), before - 1) << "released once the call-back ran";
}

TEST_F(HttpClientTest, ShutdownCancelsARunningTransferAndStillCallsBack) {
    HttpPeer peer;
    ASSERT_NE(peer.port(), 0);
    HttpRequest* request = makeRequest(peer.url("/slow"), "cancelled");
    request->setReadTimeout(0);
    sendAndRelease(request);
    sendAndRelease(makeRequest(peer.url("/hello"), "queued"));
    // Gives the slow transfer time to start, so that destroyInstance meets a running request with
    // another waiting behind it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto start = std::chrono::steady_clock::now();
    HttpClient::destroyInstance();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Below the peer's 8 s stall, so the shutdown cannot have waited for the reply.
    EXPECT_LT(elapsed, 4.0);
    ASSERT_TRUE(pumpUntil(2, 2));
    EXPECT_EQ(receiver_->order, (std::vector<std::string>{"cancelled", "queued"}));
    // The flag belongs to the last call-back, "queued": its page would have succeeded, so the
    // failure shows that the request was given up and not run.
    EXPECT_FALSE(receiver_->succeed);
}

// A self-signed peer is refused; the same peer with its certificate trusted is accepted, so the
// refusal is the certificate check and not a broken TLS set-up.
TEST_F(HttpClientTest, TlsPeersAreVerified) {
    std::string dir = ::testing::TempDir();
    // The process id keeps test processes running side by side from overwriting each other's
    // certificate.
    const std::string stem = dir + "qg_peer_" + std::to_string(getpid());
    std::string cert = stem + "_cert.pem", key = stem + "_key.pem";
    std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "openssl cannot make a test certificate here";
    HttpPeer peer(cert + " " + key);
    ASSERT_NE(peer.port(), 0);

    sendAndRelease(makeRequest(peer.url("/hello"), "untrusted"));
    ASSERT_TRUE(pumpUntil(1));
    EXPECT_FALSE(receiver_->succeed);
    // The handshake fails before any HTTP is exchanged, so there is no status to report.
    EXPECT_EQ(receiver_->code, 0);
    EXPECT_FALSE(receiver_->error.empty());

    HttpClient::getInstance()->setCaFile(cert);
    sendAndRelease(makeRequest(peer.url("/hello"), "trusted"));
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_TRUE(receiver_->succeed) << receiver_->error;
    EXPECT_EQ(receiver_->body, "hello");
}
