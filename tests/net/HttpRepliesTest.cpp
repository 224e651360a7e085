// Reply texts of the account and configuration server and the request bodies sent to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "service/HttpMessageFactory.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"

namespace {
// Asks the factory for the reply object of a tag and hands it on under its concrete type, owned by
// the returned pointer. The dynamic_cast is what proves that the tag maps to class T; on a
// mismatch the test is marked as failed and the result is null.
template <class T>
std::unique_ptr<T> parse(int tag, const std::string& text) {
    HttpResponseObject* r = HttpMessageFactory::parse(tag, text);
    T* typed = dynamic_cast<T*>(r);
    EXPECT_NE(typed, nullptr) << tag;
    // EXPECT_NE does not leave the function, so an object of another class still has to be
    // released here. If the factory gave null, the delete does nothing.
    if (typed == nullptr)
        delete r;
    return std::unique_ptr<T>(typed);
}
}  // namespace

TEST(HttpReplies, UnusableTextsGiveDefaultMembers) {
    // In order: no text, no JSON, an array as root, no data member, data as a number, data as a
    // string, a quoted number, and an object whose braces are never closed.
    for (const char* text : {"", "not json", "[1,2]", "{}", R"({"data":7})", R"({"data":"x"})",
                             R"({"data":{"state":"0"}})", "{\"data\":{\"state\":0"}) {
        auto regist = parse<RegistHttpResponse>(HttpService::TAG_REGIST, text);
        // Two of the texts do hold a 0 for state, one quoted and one in the unclosed object. Both
        // must still read as missing, so neither a string conversion nor a half-finished parse may
        // let that 0 through.
        EXPECT_EQ(regist->state, RegistHttpResponse::kStateMissing) << text;  // never "created"
        EXPECT_TRUE(parse<ServerListResponse>(HttpService::TAG_SERVER_LIST, text)->servers.empty()) << text;
        auto shop = parse<ShopResponse>(HttpService::TAG_SHOP_LIST, text);
        EXPECT_TRUE(shop->goods.empty());
        EXPECT_EQ(shop->callBackUrl, "");
        EXPECT_EQ(parse<VersionHttpResponse>(HttpService::TAG_VERSION, text)->gameUrl, "");
        EXPECT_EQ(parse<ConfigHttpResponse>(HttpService::TAG_CONFIG, text)->registHttpUrl, "");
    }
    // Tags without a reply class give null. These calls bypass the parse helper, which would count
    // the null as a failure.
    EXPECT_EQ(HttpMessageFactory::parse(HttpService::TAG_PAY, "{}"), nullptr);
    EXPECT_EQ(HttpMessageFactory::parse(-1, "{}"), nullptr);
}

TEST(HttpReplies, HostileNestingReadsAsNothingInsteadOfOverflowingTheStack) {
    // The brackets are balanced, so the text is well-formed and depth is the one thing that can
    // stop it. A reader that recursed once per bracket would need 200000 nested calls.
    const std::string deep = "{\"data\":{\"goods\":" + std::string(200000, '[') + std::string(200000, ']') + "}}";
    auto shop = parse<ShopResponse>(HttpService::TAG_SHOP_LIST, deep);
    EXPECT_TRUE(shop->goods.empty());
}

TEST(HttpReplies, ReadsEachReplyUnderData) {
    // The tags in this test are plain numbers instead of the constants, which pins each number to
    // its class: renumbering a tag fails here.
    EXPECT_EQ(parse<RegistHttpResponse>(10001, R"({"data":{"state":-3}})")->state, -3);

    auto list = parse<ServerListResponse>(10002, R"({"data":[
        {"name":"一区","sid":"1","ip":"127.0.0.1","port":9001,"state":1},
        {"name":"二区","sid":"2","ip":"10.0.0.2","port":9002},
        {"name":"bad","sid":"3","ip":"127.0.0.1; rm -rf /","port":9003},
        {"name":"bad port","sid":"4","ip":"127.0.0.1","port":70000},
        {"sid":"5","ip":"127.0.0.1","port":"9005"}]})");
    // Rows 1 and 2 stay. Row 3 has more text after its address, the port of row 4 is above 65535,
    // and row 5 gives its port as a string. A missing state does not drop a row; it reads as 0.
    ASSERT_EQ(list->servers.size(), 2u);  // entries without a usable address are left out
    EXPECT_EQ(list->servers[0]->name, "一区");
    EXPECT_EQ(list->servers[0]->port, 9001);
    EXPECT_EQ(list->servers[1]->sid, "2");
    EXPECT_EQ(list->servers[1]->state, 0);
    EXPECT_TRUE(parse<ServerListResponse>(10002, R"({"data":[]})")->servers.empty());

    auto shop = parse<ShopResponse>(10003, R"({"data":{"osType":"a","callBackUrl":"http://x/cb",
        "goods":[{"goodId":"g1","price":6,"goodName":"钻","des":"d","diamond":60},{"goodId":"g2"},5]}})");
    EXPECT_EQ(shop->callBackUrl, "http://x/cb");
    // Goods are treated differently from servers: the entry with just an id and even the bare 5
    // keep their places, filled with default members.
    ASSERT_EQ(shop->goods.size(), 3u);
    EXPECT_FLOAT_EQ(shop->goods[0]->price, 6.f);
    EXPECT_EQ(shop->goods[0]->diamond, 60);
    EXPECT_EQ(shop->goods[1]->price, 0.f);
    EXPECT_EQ(shop->goods[2]->goodId, "");

    auto version = parse<VersionHttpResponse>(10004, R"({"data":{"questionUrl":"http://q.zip"}})");
    EXPECT_EQ(version->gameUrl, "");
    EXPECT_EQ(version->questionUrl, "http://q.zip");
    auto config = parse<ConfigHttpResponse>(10005, R"({"data":{"registHttpUrl":"r","roleInfoHttpUrl":"i"}})");
    EXPECT_EQ(config->roleInfoHttpUrl, "i");
}

TEST(HttpReplies, AGameServerOverrideReplacesEveryRowsAddress) {
    const std::string reply = R"({"data":[{"sid":"1","ip":"10.0.0.1","port":9001},
        {"sid":"2","ip":"not an address","port":0}]})";
    HttpService::setGameServerOverride("127.0.0.1", 7001);
    auto list = parse<ServerListResponse>(HttpService::TAG_SERVER_LIST, reply);
    // The override is static state that would leak into later tests. It is cleared before the
    // assertions because a failing ASSERT_EQ returns from the test at once. The list parsed above
    // keeps the replaced addresses, since they were put in while the reply was read.
    HttpService::setGameServerOverride("", 0);
    ASSERT_EQ(list->servers.size(), 2u);
    for (ServerConfigInfo* s : list->servers) {
        EXPECT_EQ(s->ip, "127.0.0.1") << s->sid;
        EXPECT_EQ(s->port, 7001) << s->sid;
    }
    // Cleared, the rows are read as they are again.
    auto plain = parse<ServerListResponse>(HttpService::TAG_SERVER_LIST, reply);
    ASSERT_EQ(plain->servers.size(), 1u);
    EXPECT_EQ(plain->servers[0]->ip, "10.0.0.1");
}

TEST(HttpRequests, AddressesAndFormBodies) {
    HttpService::setBaseUrl("http://127.0.0.1:1234/");
    EXPECT_EQ(HttpService::getHttpUrl("user.server.list"),
              "http://127.0.0.1:1234/GameServer/get_api?method=user.server.list");
    // Payments without a cached shop reply go to the same server.
    EXPECT_EQ(HttpService::getDefaultPayCallbackUrl(), "http://127.0.0.1:1234/GameServer/pay");
    EXPECT_EQ(HttpService::versionBody("1.0", "5"), "type=1&currentGameVersion=1.0&currentQuestionVersion=5");
    // Values are percent-encoded, so a value cannot add or change form fields.
    EXPECT_EQ(HttpService::registBody("a&pwd=x", "p w+%", "设备"),
              "account=a%26pwd%3Dx&pwd=p%20w%2B%25&devId=%E8%AE%BE%E5%A4%87");
    // The separator depends on the text so far: an address that already has a query gets an
    // ampersand, an empty text gets none.
    EXPECT_EQ(HttpService::appendParam("http://h/p?a=1", "b", "2"), "http://h/p?a=1&b=2");
    EXPECT_EQ(HttpService::appendParam("", "b", "2"), "b=2");
    // The third argument goes between the other two, so a, b, c gives acb.
    EXPECT_EQ(HttpService::appendParam2("a", "b", "c"), "acb");
}
