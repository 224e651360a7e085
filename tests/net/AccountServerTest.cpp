// The HTTP API against the stand-in account and configuration server
// (tests/peers/account_server.py).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "PeerProcess.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "net/HttpResponseCallBackInterface.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace {

// Sends each kind of API request to a peer process and checks both the parsed reply and the
// request text the peer reports. SetUp starts a fresh peer, points HttpService at its port and
// registers one Replies object for the reply tags. A test then sends a request, pumps the
// GL-thread queue until the reply has been recorded, and reads it through last. The tags and
// parked lists grow together, so the newest reply is at the back of both. Replies also files each
// response in the Service cache, and TearDown rebuilds the same keys to remove them.
struct Replies : HttpResponseCallBackInterface {
    std::vector<int> tags;
    std::vector<HttpResponseObject*> parked;  // kept alive through the cache
    void httpResponseCallBack(int tag, HttpResponseObject* r) override {
        tags.push_back(tag);
        // The tag was pushed just above, so numbering starts at "test1"; TearDown counts from 1 to
        // tags.size() to match.
        const std::string key = "test" + std::to_string(tags.size());
        Service::shareService()->pushHttpResponseToStack(key, r);
        parked.push_back(r);
    }
};

class AccountServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GLThreadQueue::shared()->markGLThread();
        peer = std::make_unique<PeerProcess>("account_server.py");
        // A fatal failure here leaves SetUp before the port is read, and the test body is then
        // skipped.
        ASSERT_TRUE(peer->ok());
        HttpService::setBaseUrl("http://127.0.0.1:" + std::to_string(peer->port()));
        for (int tag = 10001; tag <= 10006; ++tag)
            Service::shareService()->regiseterHttpResponse(tag, &replies);
    }
    void TearDown() override {
        // The Service is shared and outlives this fixture, so it must drop its pointer to replies
        // before that member is destroyed.
        Service::shareService()->unRegisterAllHttpResponse(&replies);
        for (std::size_t k = 1; k <= replies.tags.size(); ++k)
            Service::shareService()->removeHttpResponseFromStack("test" + std::to_string(k));
    }
    // Runs the GL-thread queue until n replies (or events) have come.
    bool pump(const std::function<bool()>& done) {
        // Draining between checks lets replies queued for the GL thread run on this thread, which
        // SetUp marked as such. The result is false if the condition is not met in time.
        return waitUntil(done, 10, [] { engine::GLThreadQueue::shared()->drain(); });
    }
    template <class T>
    T* last() {
        // Null means either that no reply has come or that the newest one is of another type, so
        // tests check it before reading fields.
        return replies.parked.empty() ? nullptr : dynamic_cast<T*>(replies.parked.back());
    }

    std::unique_ptr<PeerProcess> peer;
    Replies replies;
};

}  // namespace

TEST_F(AccountServerTest, RegistrationAnswersEachStateAndSendsEncodedForm) {
    struct Row {
        std::string account, password;
        int state;
    };
    // The game's and the stand-in's rules: an account of 6 to 12 letters, digits or "_", a password
    // of 4 to 12 characters.
    const std::vector<Row> rows = {{"newbie1", "secret1", 0},      {"newbie1", "secret1", -1},
                                   {"abcde", "secret1", -2},       {"player&x=1", "123", -2},
                                   {"thirteen_char", "pw12", -2},  {"twelve_chars", "pw12", 0},
                                   {"newbie2", "123", -3},         {"newbie3", "pw3456789abcd", -3}};
    // Row order matters: the second row expects -1 because the first has just registered
    // "newbie1". The fourth breaks both rules and expects -2, so the account is judged before the
    // password. "thirteen_char" has 13 characters and fails, while "twelve_chars" has exactly 12
    // and passes.
    for (const Row& r : rows) {
        const std::size_t before = replies.tags.size();
        HttpService::sendRegist(r.account, r.password, "dev 1");
        ASSERT_TRUE(pump([&] { return replies.tags.size() > before; })) << r.account;
        ASSERT_NE(last<RegistHttpResponse>(), nullptr);
        EXPECT_EQ(last<RegistHttpResponse>()->state, r.state) << r.account;
    }
    // Each waitFor call takes the next matching line, so this one belongs to the first row, the
    // next two skip rows two and three, and the fourth call gets the account with "&" in it.
    EXPECT_EQ(peer->waitFor("REQ user.regist"), "REQ user.regist account=newbie1&pwd=secret1&devId=dev%201");
    peer->waitFor("REQ user.regist");
    peer->waitFor("REQ user.regist");
    // An "&" in a value stays inside its value.
    EXPECT_EQ(peer->waitFor("REQ user.regist"),
              "REQ user.regist account=player%26x%3D1&pwd=123&devId=dev%201");
    for (std::size_t i = 4; i < rows.size(); ++i) peer->waitFor("REQ user.regist");

    peer->cue("nostate");
    // Waits until the peer has reported the cue, so that the request below cannot overtake it.
    ASSERT_FALSE(peer->waitFor("CUE").empty());
    HttpService::sendRegist("newbie4", "secret4", "d");
    ASSERT_TRUE(pump([&] { return replies.tags.size() == rows.size() + 1; }));
    EXPECT_NE(last<RegistHttpResponse>()->state, 0);  // a reply without "state" is no success
}

TEST_F(AccountServerTest, ServerListShopVersionAndConfiguration) {
    HttpService::sendGetServerList();
    ASSERT_TRUE(pump([&] { return replies.tags.size() == 1; }));
    auto* list = last<ServerListResponse>();
    ASSERT_NE(list, nullptr);
    // A wrong count ends the test here, before the entries are read by index.
    ASSERT_EQ(list->servers.size(), 2u);  // the entry with a bad address is left out
    EXPECT_EQ(list->servers[0]->name, "一区");
    EXPECT_EQ(list->servers[1]->ip, "127.0.0.2");
    EXPECT_EQ(list->servers[1]->port, 9002);

    HttpService::sendGetShopList();
    ASSERT_TRUE(pump([&] { return replies.tags.size() == 2; }));
    auto* shop = last<ShopResponse>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->osType, "android");
    ASSERT_EQ(shop->goods.size(), 2u);
    EXPECT_EQ(shop->goods[0]->diamond, 60);
    EXPECT_EQ(shop->goods[1]->price, 0.f);

    HttpService::sendVersion("1.0", "4");
    ASSERT_TRUE(pump([&] { return replies.tags.size() == 3; }));
    auto* version = last<VersionHttpResponse>();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->gameUrl, "");
    EXPECT_EQ(version->questionUrl, "http://dl.example.invalid/questions.zip");
    // The caller passes only the two version strings; "type=1" is added by sendVersion itself.
    EXPECT_EQ(peer->waitFor("REQ user.version"),
              "REQ user.version type=1&currentGameVersion=1.0&currentQuestionVersion=4");

    HttpService::sendGetConfig();
    ASSERT_TRUE(pump([&] { return replies.tags.size() == 4; }));
    ASSERT_NE(last<ConfigHttpResponse>(), nullptr);
    EXPECT_EQ(last<ConfigHttpResponse>()->registHttpUrl, "http://web.example.invalid/regist");
    // One tag per request in sending order: server list, shop, version, configuration. The exact
    // match also rules out an extra reply so far.
    EXPECT_EQ(replies.tags, (std::vector<int>{10002, 10003, 10004, 10005}));
}

TEST_F(AccountServerTest, FailingRequestFiresTheErrorThenLoadCloseAndReachesNoListener) {
    peer->cue("fail user.config");
    ASSERT_FALSE(peer->waitFor("CUE").empty());
    // Created before the request is sent, so that neither event can be missed.
    EventLog events({"HTTP_ERROR_EVENT", "load_close"});
    HttpService::sendGetConfig();
    ASSERT_TRUE(pump([&] { return events.events.size() >= 2; }));
    EXPECT_EQ(events.events, (std::vector<std::string>{"HTTP_ERROR_EVENT", "load_close"}));
    // Replies is registered for the tags 10001 to 10006, so an empty list shows that the failure
    // was reported through events alone.
    EXPECT_TRUE(replies.tags.empty());

    // A server that is not there fails the same way.
    HttpService::setBaseUrl("http://127.0.0.1:9");
    HttpService::sendGetServerList();
    // The log still holds the first failure's two events, so the second failure is complete at
    // four.
    ASSERT_TRUE(pump([&] { return events.events.size() >= 4; }));
    EXPECT_EQ(events.count("HTTP_ERROR_EVENT"), 2);
    EXPECT_TRUE(replies.tags.empty());
}
