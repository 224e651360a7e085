// Listener registries, the listener walks and the reply caches of Service.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "FreshGame.h"
#include "app/GameInfo.h"
#include "net/Head.h"
#include "net/HttpResponseCallBackInterface.h"
#include "net/IMsgBody.h"
#include "net/ResponseCallBackInterface.h"
#include "service/HttpResponseObject.h"
#include "service/Service.h"

namespace {

std::vector<std::string> calls;

struct CountedBody : IMsgBody {
    static int alive;
    CountedBody() { ++alive; }
    ~CountedBody() override { --alive; }
};
int CountedBody::alive = 0;

struct CountedReply : HttpResponseObject {
    static int alive;
    CountedReply() { ++alive; }
    ~CountedReply() override { --alive; }
};
int CountedReply::alive = 0;

struct Listener : ResponseCallBackInterface {
    explicit Listener(std::string n) { name = std::move(n); }
    std::function<void(Head*, IMsgBody*)> onCall;
    void responseCallBack(Head* h, IMsgBody* b) override {
        calls.push_back(name);
        if (onCall)
            onCall(h, b);
    }
};

struct HttpListener : HttpResponseCallBackInterface {
    explicit HttpListener(std::string n) : name(std::move(n)) {}
    std::string name;
    std::function<void(int, HttpResponseObject*)> onCall;
    void httpResponseCallBack(int tag, HttpResponseObject* r) override {
        calls.push_back(name);
        if (onCall)
            onCall(tag, r);
    }
};

Head* head(int number) {
    return new Head(11, number, 1, 0);
}

class ServiceTest : public FreshGameTest {
protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        calls.clear();
    }
    Service* s = Service::shareService();
};

}  // namespace

TEST_F(ServiceTest, WalkCallsNewestFirstAndAnExclusiveListenerEndsIt) {
    Listener a("A"), b("B"), c("C");
    s->regiseterResponse(5001, &a);
    s->regiseterResponse(5001, &b);
    s->regiseterResponse(5001, &c);
    s->excute(head(5001), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));

    calls.clear();
    s->regiseterResponse(5001, &b, true);  // B now twice and exclusive
    s->excute(head(5001), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));

    // The flag belongs to the listener: a later two-argument registration clears it for all.
    calls.clear();
    s->regiseterResponse(5002, &b);
    s->excute(head(5001), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "C", "B", "A"}));
    s->unRegisterAllResponse(&a);
    s->unRegisterAllResponse(&b);
    s->unRegisterAllResponse(&c);
    EXPECT_EQ(s->listenerCount(5001), 0u);
}

TEST_F(ServiceTest, WalkIsReentrantForWithdrawalsAndRegistrations) {
    Listener a("A"), b("B"), c("C"), late("late");
    s->regiseterResponse(5010, &a);
    s->regiseterResponse(5010, &b);
    s->regiseterResponse(5010, &c);
    // C withdraws itself and registers another listener; B withdraws A (an older one).
    c.onCall = [&](Head*, IMsgBody*) {
        s->unRegisterResponse(5010, &c);
        s->regiseterResponse(5010, &late);
    };
    b.onCall = [&](Head*, IMsgBody*) { s->unRegisterResponse(5010, &a); };
    s->excute(head(5010), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B"}));

    calls.clear();
    s->excute(head(5010), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "B"}));
    s->unRegisterAllResponse(&b);
    s->unRegisterAllResponse(&late);
}

TEST_F(ServiceTest, ListenerDestroyedByAnEarlierCallBackIsNotCalled) {
    auto* window = new Listener("window");
    Listener scene("scene");
    s->regiseterResponse(5020, window);
    s->regiseterResponse(5020, &scene);
    scene.onCall = [&](Head*, IMsgBody*) {
        s->unRegisterAllResponse(window);  // what a component's destructor does
        delete window;
    };
    s->excute(head(5020), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
    s->unRegisterAllResponse(&scene);
}

TEST_F(ServiceTest, BodiesAreFreedAfterTheWalkUnlessParked) {
    CountedBody::alive = 0;
    Listener parker("parker");
    s->regiseterResponse(5030, &parker);

    s->excute(head(5030), new CountedBody());
    EXPECT_EQ(CountedBody::alive, 0);

    parker.onCall = [&](Head*, IMsgBody* b) {
        s->removeResponseFromStack("K");
        s->pushResponseToStack("K", b);
    };
    auto* first = new CountedBody();
    s->excute(head(5030), first);
    EXPECT_EQ(CountedBody::alive, 1);
    EXPECT_EQ(s->findResponseInStack("K"), first);
    EXPECT_TRUE(s->containtResponseObjInStack(first));

    // A second body replaces it: the old one is deleted by the remove.
    auto* second = new CountedBody();
    s->excute(head(5030), second);
    EXPECT_EQ(CountedBody::alive, 1);
    EXPECT_EQ(s->findResponseInStack("K"), second);

    // A push on a taken key is refused and the refused body goes with the dispatch.
    parker.onCall = [&](Head*, IMsgBody* b) { s->pushResponseToStack("K", b); };
    s->excute(head(5030), new CountedBody());
    EXPECT_EQ(CountedBody::alive, 1);
    EXPECT_EQ(s->findResponseInStack("K"), second);

    s->removeResponseFromStack("K");
    EXPECT_EQ(CountedBody::alive, 0);
    EXPECT_EQ(s->findResponseInStack("K"), nullptr);
    s->removeResponseFromStack("K");  // absent: nothing
    s->unRegisterAllResponse(&parker);
}

TEST_F(ServiceTest, BodyParkedTwiceInOneWalkSurvivesTheWalk) {
    // Two non-exclusive screens both re-park the same push under the same key: the second
    // remove must not free the body the first had just parked.
    CountedBody::alive = 0;
    Listener older("older"), newer("newer");
    auto repark = [&](Head*, IMsgBody* b) {
        s->removeResponseFromStack("ROLE");
        s->pushResponseToStack("ROLE", b);
        EXPECT_EQ(CountedBody::alive, 1);
    };
    older.onCall = repark;
    newer.onCall = repark;
    s->regiseterResponse(5040, &older);
    s->regiseterResponse(5040, &newer);
    auto* body = new CountedBody();
    s->excute(head(5040), body);
    EXPECT_EQ(s->findResponseInStack("ROLE"), body);
    EXPECT_EQ(CountedBody::alive, 1);

    // A listener that only removes the key of the body in flight: freed after the walk.
    older.onCall = nullptr;
    newer.onCall = [&](Head*, IMsgBody*) { s->removeResponseFromStack("ROLE"); };
    auto* next = new CountedBody();
    s->pushResponseToStack("ROLE2", next);  // parked elsewhere: only one owner allowed
    s->pushResponseToStack("ROLE3", next);
    EXPECT_EQ(s->findResponseInStack("ROLE3"), nullptr);
    s->removeResponseFromStack("ROLE2");
    s->excute(head(5040), nullptr);
    EXPECT_EQ(CountedBody::alive, 0);
    s->unRegisterAllResponse(&older);
    s->unRegisterAllResponse(&newer);
}

TEST_F(ServiceTest, HttpWalkCallsEveryListenerNewestFirstAndFreesUnparkedReplies) {
    CountedReply::alive = 0;
    HttpListener a("A"), b("B");
    s->regiseterHttpResponse(10003, &a);
    s->regiseterHttpResponse(10003, &b);
    s->excuteHttp(10003, new CountedReply());
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(CountedReply::alive, 0);

    // Both park the same reply, as two live screens do with the shop list.
    auto repark = [&](int, HttpResponseObject* r) {
        s->removeHttpResponseFromStack("ShopResponse");
        s->pushHttpResponseToStack("ShopResponse", r);
    };
    a.onCall = repark;
    b.onCall = repark;
    auto* reply = new CountedReply();
    s->excuteHttp(10003, reply);
    EXPECT_EQ(s->findHttpResponseInStack("ShopResponse"), reply);
    EXPECT_EQ(CountedReply::alive, 1);
    s->excuteHttp(10003, new CountedReply());  // replaces and frees the previous one
    EXPECT_EQ(CountedReply::alive, 1);
    s->removeHttpResponseFromStack("ShopResponse");
    EXPECT_EQ(CountedReply::alive, 0);

    calls.clear();
    s->unRegisterAllHttpResponse(&a);
    s->excuteHttp(10003, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    s->unRegisterAllHttpResponse(&b);
}

TEST_F(ServiceTest, StackTwoTakesPartInTheParkedTest) {
    CountedBody::alive = 0;
    auto* body = new CountedBody();
    s->pushResponseToStack2(body);
    s->excute(head(5050), body);  // nobody listens; parked in the second stack
    EXPECT_EQ(CountedBody::alive, 1);
    s->clearResponseToStack2();
    EXPECT_EQ(CountedBody::alive, 0);
}

TEST_F(ServiceTest, ForgettingAKeyKeepsItsBodyAndResetFreesEverythingParked) {
    CountedBody::alive = 0;
    CountedReply::alive = 0;
    auto* kept = new CountedBody();
    s->pushResponseToStack("F", kept);
    s->removeResponseFromStackNoDelte("F");
    EXPECT_EQ(s->findResponseInStack("F"), nullptr);
    EXPECT_FALSE(s->containtResponseObjInStack(kept));
    EXPECT_EQ(CountedBody::alive, 1);
    delete kept;

    // A listener that empties the second stack while its body is in flight: freed once, after
    // the walk.
    Listener clearer("clearer");
    clearer.onCall = [&](Head*, IMsgBody*) { s->clearResponseToStack2(); };
    s->regiseterResponse(5060, &clearer);
    auto* inFlight = new CountedBody();
    s->pushResponseToStack2(inFlight);
    s->excute(head(5060), inFlight);
    EXPECT_EQ(CountedBody::alive, 0);

    s->pushResponseToStack("K", new CountedBody());
    s->pushResponseToStack2(new CountedBody());
    s->pushHttpResponseToStack("H", new CountedReply());
    s->sendHeartReq();
    ASSERT_NE(s->heartbeatSentAtMonotonic(), 0);
    s->reset();
    EXPECT_EQ(s->findResponseInStack("K"), nullptr);
    EXPECT_EQ(s->findHttpResponseInStack("H"), nullptr);
    EXPECT_EQ(CountedBody::alive, 0);
    EXPECT_EQ(CountedReply::alive, 0);
    EXPECT_EQ(s->heartbeatSentAtMonotonic(), 0);
    EXPECT_EQ(s->listenerCount(5060), 0u);
}

TEST_F(ServiceTest, SendOperationsWithoutAConnectionDropAndSayZero) {
    EXPECT_EQ(s->loginRequest("d", "a", "p", "1"), 0);
    // The heartbeat's send time is noted whether or not it could be queued.
    GameInfo::shareGameInfo()->heartbeatSentAt = 5;
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    EXPECT_EQ(s->sendHeartReq(), 0);
    EXPECT_GE(GameInfo::shareGameInfo()->heartbeatSentAt, before);
    EXPECT_NE(s->heartbeatSentAtMonotonic(), 0);
}
