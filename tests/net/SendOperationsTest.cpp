// Every send operation of Service as it reaches the wire: its own message number, the next
// sequence number, and the body's fields in order. A listening socket in the test process
// stands in for the game server and reads the frames back.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FreshGame.h"
#include "NetTestSupport.h"
#include "WireFields.h"
#include "app/GameInfo.h"
#include "net/GameSocket.h"
#include "net/messages/AchievementMessages.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "net/messages/TollgateMessages.h"
#include "service/Service.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Builds an expected body field by field, in the wire encodings.
struct Wire : WireFields<Wire> {
    // A QuestionAnswer record as a list element or an optional field: marker, then the fields.
    Wire& answer(const std::string& id, int32_t no, int32_t type, int32_t seconds) {
        return u8(1).str(id).i32(no).i32(type).i32(seconds);
    }
};

// len counts the 11 header bytes as well as the body, and 0 means that no whole frame came. zip
// starts at -1 so that an unread header can't pass for a 0 flag.
struct Frame {
    int len = 0, seq = 0, number = 0, zip = -1;
    Bytes body;
};

// The server side of one connection on the loopback interface.
class StandInServer {
public:
    // sin_port is left at 0, so the system picks a free port and getsockname() reads it back. If a
    // step fails, port_ stays 0, which a test can check before it connects.
    StandInServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(listen_, 1) == 0 &&
            getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~StandInServer() {
        if (conn_ >= 0)
            close(conn_);
        close(listen_);
    }
    int port() const { return port_; }
    // Polls first, so a client that never connects fails the test after timeoutMs instead of
    // blocking it. The :: picks the system call over this method of the same name.
    bool accept(int timeoutMs) {
        pollfd p{listen_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) != 1)
            return false;
        conn_ = ::accept(listen_, nullptr, nullptr);
        return conn_ >= 0;
    }
    // The next whole frame, or a frame with len 0 when none came within the time.
    Frame next(int timeoutMs = 3000) {
        Frame f;
        Bytes header;
        // The header is 2 bytes of length, 4 of sequence number, 4 of message number and 1 zip
        // flag, 11 in all.
        if (!read(header, 11, timeoutMs))
            return f;
        // Puts n header bytes together, most significant first: 0x01 0x02 gives (1 << 8) | 2 =
        // 258.
        auto be = [&](int at, int n) {
            uint32_t v = 0;
            for (int k = 0; k < n; ++k) v = (v << 8) | header[at + k];
            return static_cast<int>(v);
        };
        f.len = be(0, 2);
        f.seq = be(2, 4);
        f.number = be(6, 4);
        f.zip = header[10];
        // The check against 11 has to come first, since a smaller len would wrap around in the
        // unsigned subtraction and ask for a huge body. A len of exactly 11 asks for 0 bytes,
        // which read() grants at once without polling.
        if (f.len < 11 || !read(f.body, static_cast<std::size_t>(f.len) - 11, timeoutMs))
            f.len = 0;
        return f;
    }

private:
    // TCP may deliver a frame in pieces, so this gathers until n bytes are there. The time-out
    // applies to each wait, not to the whole read, and a closed connection (recv() returning 0)
    // counts as failure.
    bool read(Bytes& out, std::size_t n, int timeoutMs) {
        out.resize(n);
        std::size_t got = 0;
        while (got < n) {
            pollfd p{conn_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) != 1)
                return false;
            const ssize_t r = recv(conn_, out.data() + got, n - got, 0);
            if (r <= 0)
                return false;
            got += static_cast<std::size_t>(r);
        }
        return true;
    }
    int listen_ = -1;
    int conn_ = -1;
    int port_ = 0;
};

// send is a stored call, so building the table sends nothing: the same rows serve with the link up
// and with it down. operation only names the row in failure messages.
struct Row {
    const char* operation;
    int number;
    std::function<int()> send;
    Bytes body;
};

// An operation that sends a Body goes out under the number the body class declares.
template <class Body>
Row row(const char* operation, std::function<int()> send, Bytes body) {
    // Body appears in no parameter that could give it away, so each row has to name it. Two
    // operations may share one class and number, as the two GameMultiPushRequest rows do.
    return {operation, Body::kNumber, std::move(send), std::move(body)};
}

// Builds the record handed to the service, while Wire::answer() writes the bytes expected for it.
// The rows call this inside their lambdas, so every send gets records of its own.
QuestionAnswer* answer(const std::string& id, int no, int type, int seconds) {
    auto* a = new QuestionAnswer();
    a->questionId = id;
    a->answerNo = no;
    a->questionType = type;
    a->seconds = seconds;
    return a;
}

// One row per send operation, with the body class it sends.
std::vector<Row> everySendOperation() {
    // The lambdas copy this pointer, so they stay usable after the function has returned.
    Service* s = Service::shareService();
    // The expected bytes also pin down what an operation adds or reorders: loginRequest appends
    // "android", sendCreateRoleRequest a final 0, sendSaleItem a leading 1, and
    // sendMultiFightAcceptOrRefuse writes its number before the id. An empty {} body means a frame
    // of the header alone. A new send operation needs a row here to be covered by both tests.
    return {
        row<LoginRequest>(
            "loginRequest", [=] { return s->loginRequest("dev", "acc", "pw", "7"); },
            Wire().str("dev").str("acc").str("pw").str("7").str("android").bytes),
        row<CreateRoleRequest>(
            "sendCreateRoleRequest", [=] { return s->sendCreateRoleRequest("ab", 3); },
            Wire().str("ab").i32(3).i32(0).bytes),
        row<OperateItemRequest>(
            "sendSaleItem", [=] { return s->sendSaleItem("35", 1, 9); },
            Wire().i32(1).str("35").i32(1).i32(9).bytes),
        row<GetMailRequest>(
            "sendGetMailByPage", [=] { return s->sendGetMailByPage(1); }, Wire().i32(1).bytes),
        row<DelMailRequest>(
            "sendDelMails",
            [=] {
                return s->sendDelMails({"m1", "m2"});
            },
            Wire().strs({"m1", "m2"}).bytes),
        row<ReadMailRequest>(
            "sendReadMail", [=] { return s->sendReadMail("m3"); }, Wire().str("m3").bytes),
        row<PullMailRequest>(
            "sendTakePropInMail", [=] { return s->sendTakePropInMail("m4"); }, Wire().str("m4").bytes),
        row<UseItemRequest>(
            "sendUseItemRequest", [=] { return s->sendUseItemRequest("37", 1, 4); },
            Wire().str("37").i32(1).i32(4).bytes),
        row<GameUpgradeFinishRequest>(
            "sendGameUpgradeFinishRequest",
            [=] {
                // On the wire the list is a 16-bit count, here 2, followed by the records, each
                // with its own marker. The -1 in the second record checks that a negative answer
                // number gets through unchanged.
                return s->sendGameUpgradeFinishRequest(2, 10,
                                                       {answer("q1", 3, 1, 12), answer("q2", -1, 2, 30)});
            },
            Wire().i32(2).i32(10).u16(2).answer("q1", 3, 1, 12).answer("q2", -1, 2, 30).bytes),
        row<GameFreeFinishRequest>(
            "sendFreeAnswerFinishRequest",
            [=] { return s->sendFreeAnswerFinishRequest({answer("q5", 0, 3, 7)}, {"b1"}); },
            Wire().u16(1).answer("q5", 0, 3, 7).strs({"b1"}).bytes),
        row<ExpandBaoGuoRequest>(
            "sendExpandBaoGuo", [=] { return s->sendExpandBaoGuo(2); }, Wire().i32(2).bytes),
        row<GetAchievementsRequest>("sendGetChengJiuRequest", [=] { return s->sendGetChengJiuRequest(); },
                                    {}),
        row<GetTitlesRequest>("sendGetChengHaoRequest", [=] { return s->sendGetChengHaoRequest(); }, {}),
        row<UpdateTitlesRequest>(
            "sendChangeChengHaoRequest", [=] { return s->sendChangeChengHaoRequest("t2"); },
            Wire().str("t2").bytes),
        row<AddFriendRequest>(
            "addFriendRequest", [=] { return s->addFriendRequest("ann"); }, Wire().str("ann").bytes),
        row<DelFriendRequest>(
            "delFriendRequest", [=] { return s->delFriendRequest("r1"); }, Wire().str("r1").bytes),
        row<AgreeFriendRequest>(
            "agreeFriendRequest", [=] { return s->agreeFriendRequest("r2"); }, Wire().str("r2").bytes),
        row<RefuseFriendRequest>(
            "refuseFriendRequest", [=] { return s->refuseFriendRequest("r3"); }, Wire().str("r3").bytes),
        row<GiveFriendTiliRequest>(
            "giveFriendTiliRequest", [=] { return s->giveFriendTiliRequest("r4", 2); },
            Wire().str("r4").i32(2).bytes),
        row<GetApplyFriendListRequest>(
            "sendApplyListRequest", [=] { return s->sendApplyListRequest(); }, Wire().str("").bytes),
        row<SearchFriendRequest>(
            "searchFriendRequest", [=] { return s->searchFriendRequest("bo"); }, Wire().str("bo").bytes),
        row<BodyOrderQueryRequest>(
            "rankingRequest", [=] { return s->rankingRequest(4, 1, 2, 3, 5, 100); },
            Wire().i32(4).i32(1).i32(2).i32(3).i32(5).i32(100).bytes),
        row<ChangeSceneRequest>(
            "sendChangeSceneRequest", [=] { return s->sendChangeSceneRequest(2); }, Wire().i32(2).bytes),
        row<RoleInfoQueryRequest>(
            "sendRoleInfoQueryRequest", [=] { return s->sendRoleInfoQueryRequest("r5"); },
            Wire().str("r5").bytes),
        row<PhysicalQueryRequest>("sendQueryTiliRequest", [=] { return s->sendQueryTiliRequest(); }, {}),
        row<ShopBuyRequest>(
            "sendShopBuyRequest", [=] { return s->sendShopBuyRequest(1, "35", 3); },
            Wire().i32(1).str("35").i32(3).bytes),
        row<RecommendFriendRequest>(
            "sendRecommendFriendRequest", [=] { return s->sendRecommendFriendRequest(10); },
            Wire().i32(10).bytes),
        row<PullAllMailRequest>(
            "sendPullAllMailRequest", [=] { return s->sendPullAllMailRequest({"m5"}); },
            Wire().strs({"m5"}).bytes),
        row<CacheInfoQueryRequest>(
            "sendCacheInfoQueryRequest", [=] { return s->sendCacheInfoQueryRequest(1, 2, 100); },
            Wire().i32(1).i32(2).i32(100).bytes),
        row<GetContinuousLoginRequest>("senContinuousLoginRequest",
                                       [=] { return s->senContinuousLoginRequest(); }, {}),
        row<BuyPhysicalRequest>("senBuyPhysicalRequest", [=] { return s->senBuyPhysicalRequest(); }, {}),
        row<HeartServerToClientResponse>(
            "sendHeartToServerResponse", [=] { return s->sendHeartToServerResponse(); },
            Wire().str("").bytes),
        row<HeartClientToServerRequest>(
            "sendHeartReq", [=] { return s->sendHeartReq(); }, Wire().str("").bytes),
        row<ReconnectRequest>(
            "sendReconnectRequest", [=] { return s->sendReconnectRequest("r6"); }, Wire().str("r6").bytes),
        row<GameMultiRequest>(
            "sendMultiFightRequest", [=] { return s->sendMultiFightRequest("r7"); }, Wire().str("r7").bytes),
        row<GameMultiGetmsgRequest>(
            "sendMultiFightConfirmRequest", [=] { return s->sendMultiFightConfirmRequest("r8"); },
            Wire().str("r8").bytes),
        row<GameMultiAnswerRequest>(
            "sendMultiFightAcceptOrRefuse", [=] { return s->sendMultiFightAcceptOrRefuse("r9", -1); },
            Wire().i32(-1).str("r9").bytes),
        row<GameMultiPushRequest>(
            "sendMultiFinishedQuestion", [=] { return s->sendMultiFinishedQuestion(0, "q9", 2, 1, 8); },
            Wire().i32(0).answer("q9", 2, 1, 8).bytes),
        row<GameMultiPushRequest>(
            "sendMultiJieSuan", [=] { return s->sendMultiJieSuan(); },
            Wire().i32(1).answer("", 0, 0, 0).bytes),
        row<GameMultiCancelItemRequest>(
            "sendCancelEffectRequest", [=] { return s->sendCancelEffectRequest("i1"); },
            Wire().str("i1").bytes),
        row<MessageRequest>(
            "sendMsgRequest", [=] { return s->sendMsgRequest(-1, "hi", "r10"); },
            Wire().i32(-1).str("hi").str("r10").bytes),
    };
}

// Keeps every tip it hears, to look at its kind and at who else still holds it.
struct TipKeeper : engine::Ref {
    TipKeeper() {
        EventManager::shareEventManager()->registerEvent("TIP_INFO_EVENT", this,
                                                         ENGINE_CALLFUNC_O(TipKeeper::on));
    }
    // Unregisters first so that no tip can arrive while the list is being let go. Each release()
    // matches one retain() in on(), and clearing the pool then frees what was only waiting for the
    // end of a frame.
    ~TipKeeper() override {
        EventManager::shareEventManager()->unregisterEvent(this);
        for (KPEventObj* t : tips) t->release();
        engine::AutoreleasePool::getInstance()->clear();
    }
    void on(engine::Ref* payload) {
        if (auto* tip = dynamic_cast<KPEventObj*>(payload)) {
            // The keeper needs a reference of its own, because the test looks at the tip after the
            // event is over, when the sender may have let go of it.
            tip->retain();
            tips.push_back(tip);
        }
    }
    std::vector<KPEventObj*> tips;
};

class SendOperations : public FreshGameTest {
protected:
    // The game info and the socket are shared by the whole process, so the address is saved here,
    // after the base class has set up, and put back in TearDown().
    void SetUp() override {
        FreshGameTest::SetUp();
        savedIp = info->serverIp;
        savedPort = info->serverPort;
    }
    void TearDown() override {
        // Closes the shared socket so that the next test doesn't start with a link to this test's
        // server, which went away with the test body.
        socket->closeSocket();
        info->serverIp = savedIp;
        info->serverPort = savedPort;
    }
    GameInfo* info = GameInfo::shareGameInfo();
    GameSocket* socket = GameSocket::shareGameSocket();
    std::string savedIp;
    int savedPort = 0;
};

}  // namespace

TEST_F(SendOperations, EachPutsItsOwnNumberTheNextSequenceAndItsFieldsOnTheWire) {
    StandInServer server;
    ASSERT_GT(server.port(), 0);
    // The address has to be in place before startSocket() is called.
    info->serverIp = "127.0.0.1";
    info->serverPort = server.port();
    socket->startSocket();
    ASSERT_TRUE(server.accept(5000));
    // accept() shows only the server's side of the connection. The client must also have noticed
    // that it is up, or the first sends could be dropped and return 0.
    ASSERT_TRUE(waitUntil([&] { return socket->isConnected() && !socket->isConnecting(); }, 5));

    int seq = 0;
    for (const Row& r : everySendOperation()) {
        SCOPED_TRACE(r.operation);
        // A send returns the sequence number it used, counted from 1 on this new link:
        // loginRequest gives 1, sendCreateRoleRequest 2. An operation that sent nothing, or two
        // frames, would upset the rows after it.
        EXPECT_EQ(r.send(), ++seq);
        const Frame f = server.next();
        // Stops the whole test rather than this row, since after a missing or broken frame the
        // later reads would no longer line up with their rows.
        ASSERT_GT(f.len, 0) << "no frame";
        EXPECT_EQ(f.number, r.number);
        EXPECT_EQ(f.seq, seq);
        EXPECT_EQ(f.zip, 0);
        // The length field includes the header, so an operation without fields gives 0 + 11 = 11.
        EXPECT_EQ(f.len, static_cast<int>(r.body.size()) + 11);
        EXPECT_EQ(f.body, r.body);
    }
}

TEST_F(SendOperations, WithoutALinkEachIsDroppedAndAFinishedGameTellsThePlayer) {
    // The socket is shared, so make sure that no link is left from earlier.
    socket->closeSocket();
    // Two listeners on one event: the log notes text and order as the tips fire, the keeper holds
    // the objects themselves for the checks on kind and references.
    EventLog tips({"TIP_INFO_EVENT"});
    TipKeeper keeper;
    for (const Row& r : everySendOperation()) EXPECT_EQ(r.send(), 0) << r.operation;
    // Only the two finish requests tell the player that the result was not handed in, as a
    // toast (kind 0), and nobody but the listeners keeps the tip.
    EXPECT_EQ(tips.count("TIP_INFO_EVENT"), 2);
    // The text says that the network connection is down and that this game's result could not be
    // submitted. Both finish requests use the same words.
    EXPECT_EQ(tips.values, (std::vector<std::string>(2, "网络连接已断开，本局成绩未能提交")));
    ASSERT_EQ(keeper.tips.size(), 2u);
    for (KPEventObj* tip : keeper.tips) {
        EXPECT_EQ(tip->type, 0);
        // The one reference is the keeper's own from retain(). A count of 2 would mean that the
        // sender or the event bus still holds the tip and it would leak.
        EXPECT_EQ(tip->getReferenceCount(), 1u);
    }

    // A link that is up does not tell anything.
    StandInServer server;
    info->serverIp = "127.0.0.1";
    info->serverPort = server.port();
    socket->startSocket();
    ASSERT_TRUE(server.accept(5000));
    ASSERT_TRUE(waitUntil([&] { return socket->isConnected() && !socket->isConnecting(); }, 5));
    // The numbers 1 and 2 show that the dropped sends used up no sequence numbers on this link.
    // Empty answer lists are sent like any others.
    EXPECT_EQ(Service::shareService()->sendGameUpgradeFinishRequest(1, 1, {}), 1);
    EXPECT_EQ(Service::shareService()->sendFreeAnswerFinishRequest({}, {}), 2);
    // Still the two from before: neither of the sends that went out added a tip.
    EXPECT_EQ(tips.count("TIP_INFO_EVENT"), 2);
    // The first frame on the new link is the first one sent over it. Had a dropped operation been
    // queued instead, its frame would turn up here ahead of this one.
    EXPECT_EQ(server.next().number, GameUpgradeFinishRequest::kNumber);
}
