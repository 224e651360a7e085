// The socket transport, the per-frame dispatch and the watchdog against the stand-in game
// server (tests/peers/game_server.py), which is written from the wire layouts alone.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FreshGame.h"
#include "NetTestSupport.h"
#include "PeerProcess.h"
#include "app/GameInfo.h"
#include "net/GameSocket.h"
#include "net/Head.h"
#include "net/NetClock.h"
#include "net/NetSocket.h"
#include "net/ResponseCallBackInterface.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "net/messages/TollgateMessages.h"
#include "service/ConnectManager.h"
#include "service/ItemManager.h"
#include "service/NetWorkFlowManager.h"
#include "service/RoleInfoManager.h"
#include "service/Service.h"
#include "service/TollgateManager.h"

namespace {

// Does for the test what the scene base does for every screen: records each dispatch and
// parks the role, bag and progress pushes.
struct Recorder : ResponseCallBackInterface {
    // numbers and nullBodies grow together, one entry per dispatch, so the same index in both
    // describes the same message. stateIds and lastError are filled only by bodies of the matching
    // type.
    std::vector<int> numbers;
    std::vector<bool> nullBodies;
    std::vector<int> stateIds;
    std::string lastError;
    void responseCallBack(Head* h, IMsgBody* b) override {
        numbers.push_back(h->msgNumber);
        nullBodies.push_back(b == nullptr);
        park<RoleInfoNotify>(b, "ROLE_INFO");
        park<ItemsInfoNotify>(b, "ItemsInfoNotify");
        park<GuanKaInfoNotify>(b, "GuanKaInfoNotify");
        if (auto* st = dynamic_cast<GameStateNotify*>(b))
            stateIds.push_back(st->stateId);
        if (auto* e = dynamic_cast<ErrorNotify*>(b))
            lastError = e->text;
    }
    // The cast selects the body type, so responseCallBack can offer every body to every park call.
    // A null body fails the cast as well and is not parked.
    template <class Body>
    static void park(IMsgBody* b, const char* key) {
        if (!dynamic_cast<Body*>(b))
            return;
        Service* s = Service::shareService();
        // The entry under this key is removed before the push, so that a later message of the same
        // type takes the place of the earlier one.
        s->removeResponseFromStack(key);
        s->pushResponseToStack(key, b);
    }
};

// The peer's "unknown" cue sends a frame with this number.
constexpr int kOutsideTheCatalogue = 1030;

// Binding with port 0 lets the system pick a free port, which getsockname reads back. The socket
// never listens and is closed before returning, so a connection attempt to that port is refused.
int closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

// Two lower-case digits per byte, high half first, as in the peer's RECV lines: the byte 10
// becomes "0a".
std::string hex(const std::vector<unsigned char>& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (unsigned char c : b) {
        s.push_back(d[c >> 4]);
        s.push_back(d[c & 15]);
    }
    return s;
}

// A string on the wire is a two-byte length, high byte first, followed by its bytes without a
// terminator: "ab" becomes 00 02 61 62.
std::vector<unsigned char> str(const std::string& t) {
    std::vector<unsigned char> b;
    b.reserve(t.size() + 2);
    b.push_back(static_cast<unsigned char>(t.size() >> 8));
    b.push_back(static_cast<unsigned char>(t.size()));
    for (char c : t) b.push_back(static_cast<unsigned char>(c));
    return b;
}

// Runs the client's shared singletons against a peer process of its own for each test. The
// singletons outlive the fixture, so SetUp gives them known values and TearDown detaches whatever
// points into the fixture. Tests drive the game loop by hand through frame(), while the network
// thread runs in real time beside it.
class GameServerTest : public FreshGameTest {
protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        peer = std::make_unique<PeerProcess>("game_server.py");
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(peer->ok());
        info->serverIp = "127.0.0.1";
        info->serverPort = peer->port();
        info->playMode = PLAY_MODE_FULL;
        info->loginState = LOGIN_STATE_SENT;
        info->netOnline = 0;
        info->heartbeatPending = 0;
        // The source captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed. Tests move the clock by hand; it does not follow the dt given to frame().
        NetClock::setSource([this] { return clock; });
        // The heartbeat numbers are registered too. Without them, the tests that expect no
        // heartbeat to reach a listener would pass even if one were dispatched.
        for (int n : {LoginResponse::kNumber, CreateRoleResponse::kNumber, GameUpgradeFinishResponse::kNumber,
                      kOutsideTheCatalogue, ErrorNotify::kNumber, EnterMapNotify::kNumber,
                      RoleInfoNotify::kNumber, ItemsInfoNotify::kNumber, GuanKaInfoNotify::kNumber,
                      GuanKaChangeInfoNotify::kNumber, GameStateNotify::kNumber,
                      HeartServerToClientRequest::kNumber, HeartClientToServerResponse::kNumber})
            service->regiseterResponse(n, &recorder);
    }
    void TearDown() override {
        socket->closeSocket();
        // The recorder is a member of the fixture, so the service must drop its pointer before the
        // fixture goes away.
        service->unRegisterAllResponse(&recorder);
        NetClock::setSource(nullptr);
        flow->setNetWorkStateOk();
        watchdog->init();
    }

    // One frame of the game update's network part.
    void frame(float dt = 1.f / 60) {
        // The flow state is updated first because it decides the rest: while the network box is
        // showing, neither the watchdog nor the dispatch gets a turn.
        flow->update(dt);
        if (!flow->isShowing()) {
            watchdog->check(dt);
            socket->logic();
        }
    }
    // dt is game time only, while the short sleep gives the network thread real time to work.
    // frames(15, 1.f) passes 15 game seconds in roughly 30 real milliseconds.
    void frames(int n, float dt = 1.f / 60) {
        for (int k = 0; k < n; ++k) {
            frame(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Waits until the network thread has queued n received frames.
    bool queued(std::size_t n) {
        // No frame() runs during this wait, so the received messages stay in the queue and can be
        // counted. The null check covers a socket that is already closed.
        return waitUntil(
            [&] {
                NetSocket* s = socket->getNetSocket();
                return s != nullptr && s->ReceiveQueueSize() >= n;
            },
            10);
    }
    // The link is brought up by the watchdog, which runs in the frames passed to waitUntil; no
    // test code starts the socket here. True means that both ends agree: the client reports the
    // link and the peer has printed CONN.
    bool connectNow() {
        const bool up =
            waitUntil([&] { return socket->isConnected() && !socket->isConnecting(); }, 6, [&] { frame(); });
        frame();  // the first step on the link: attempts reset, netOnline 1
        return up && !peer->waitFor("CONN").empty();
    }
    GameInfo* info = GameInfo::shareGameInfo();
    GameSocket* socket = GameSocket::shareGameSocket();
    Service* service = Service::shareService();
    ConnectManager* watchdog = ConnectManager::shareConnectManager();
    NetWorkFlowManager* flow = NetWorkFlowManager::shareNetWorkFlowManager();
    std::unique_ptr<PeerProcess> peer;
    Recorder recorder;
    int64_t clock = 1000;
};

}  // namespace

TEST_F(GameServerTest, LoginIsFramedAsTheLayoutSaysAndTheRolePushFillsTheRoleManager) {
    ASSERT_TRUE(connectNow());
    // A send operation returns the sequence number of its frame, starting at 1 on a new link, or 0
    // when the request is dropped.
    EXPECT_EQ(service->loginRequest("", "tester", "secret", "1"), 1);
    std::vector<unsigned char> body;
    // The fifth string, "android", is not an argument of the call; loginRequest adds it itself.
    // The empty first argument still takes up two zero length bytes.
    for (const char* t : {"", "tester", "secret", "1", "android"}) {
        auto s = str(t);
        body.insert(body.end(), s.begin(), s.end());
    }
    EXPECT_EQ(peer->waitFor("RECV 1001"), "RECV 1001 1 " + hex(body));

    // The peer answers one login with four messages. Each frame() dispatches at most one, so the
    // wait keeps running frames until all four are in.
    ASSERT_TRUE(waitUntil([&] { return recorder.numbers.size() >= 4; }, 5, [&] { frame(); }));
    EXPECT_EQ(recorder.numbers, (std::vector<int>{LoginResponse::kNumber, RoleInfoNotify::kNumber,
                                                  ItemsInfoNotify::kNumber, GuanKaInfoNotify::kNumber}));
    // Every named field of the role, the bag and the progress, as the peer wrote them.
    EXPECT_EQ(RoleInfoManager::getRoleId(), "1001");
    EXPECT_EQ(RoleInfoManager::getRoleName(), "tester");
    EXPECT_EQ(RoleInfoManager::getChengHao(), "学霸");
    EXPECT_EQ(RoleInfoManager::getClassInfo(), "1,10,7;4,20,5");
    // Each pair holds the value read and the value expected. All are checked in one loop, and the
    // index in the failure text tells which one differs.
    const std::vector<std::pair<int, int>> roleInts = {
        {RoleInfoManager::getRoleType(), 2},
        {RoleInfoManager::getGold(), 500},
        {RoleInfoManager::getDiamond(), 30},
        {RoleInfoManager::getTili(), 80},
        {RoleInfoManager::getContinuousLoginNumber(), 3},
        {RoleInfoManager::getContinuousLoginState(), 0},
        {RoleInfoManager::getBuyTiliCount(), 1},
        {RoleInfoManager::getAnswerCount(), 120},
        {RoleInfoManager::getAnswerRightCount(), 90},
        {RoleInfoManager::getAnswerScore(), 800},
        {RoleInfoManager::getFreeAnswerCount(), 40},
        {RoleInfoManager::getFreeAnswerRightCount(), 30},
        {RoleInfoManager::getHighestScore(), 1500},
        {RoleInfoManager::getHighestWeekScore(), 1200},
        {RoleInfoManager::getUpgradeAnswerCount(), 80},
        {RoleInfoManager::getUpgradeAnswerRightCount(), 60},
        {RoleInfoManager::getFightScore(), 321},
        {RoleInfoManager::getAchievementScore(), 77},
    };
    for (std::size_t k = 0; k < roleInts.size(); ++k)
        EXPECT_EQ(roleInts[k].first, roleInts[k].second) << "role int #" << k;
    EXPECT_EQ(ItemManager::getPageCount(), 18);
    EXPECT_EQ(ItemManager::getMaxCount(), 30);
    ASSERT_EQ(ItemManager::getAllItems().size(), 3u);
    EXPECT_EQ(ItemManager::getAllItems()[1]->templateId, "37");
    EXPECT_EQ(ItemManager::getAllItems()[2]->slot, 7);
    EXPECT_EQ(ItemManager::getItemCountByTemplateId("35"), 7);
    ASSERT_EQ(TollgateManager::getAllGuanKa().size(), 10u);
    EXPECT_EQ(TollgateManager::getFinalScore(1), 100);
    EXPECT_EQ(TollgateManager::getFinalStar(1), 3);
    EXPECT_EQ(TollgateManager::getMoneyCountByBigIndex(1), 100);
    EXPECT_TRUE(TollgateManager::hasOpenBigTollgate(2));

    // The next request on the same link carries sequence 2.
    EXPECT_EQ(service->sendChangeSceneRequest(1), 2);
    EXPECT_EQ(peer->waitFor("RECV 1059"), "RECV 1059 2 00000001");
}

TEST_F(GameServerTest, BurstIsDispatchedOneMessagePerFrameAndHeldDuringASceneSwitch) {
    ASSERT_TRUE(connectNow());
    // The hold is set before the cue, so that no message can slip through between its arrival and
    // the ten frames below.
    socket->holdDispatch(true);
    peer->cue("burst 5");
    ASSERT_TRUE(queued(5));
    frames(10);
    EXPECT_TRUE(recorder.numbers.empty());  // held frames wait in arrival order

    socket->holdDispatch(false);
    // Exactly one message leaves the queue per frame, so after frame k the recorder has k entries.
    for (std::size_t k = 1; k <= 5; ++k) {
        frame();
        EXPECT_EQ(recorder.numbers.size(), k);
    }
    EXPECT_EQ(recorder.stateIds, (std::vector<int>{100, 101, 102, 103, 104}));
}

TEST_F(GameServerTest, ServerHeartbeatIsAnsweredOnTheNetworkThreadAndReachesNoListener) {
    ASSERT_TRUE(connectNow());
    peer->cue("heartbeat");
    // No game-loop frame runs meanwhile: the network thread answers by itself.
    EXPECT_EQ(peer->waitFor("RECV 3003"), "RECV 3003 1 0000");
    // If the heartbeat had been queued for the game loop, these frames would dispatch it to the
    // recorder, which is registered for its number.
    frames(20);
    EXPECT_TRUE(recorder.numbers.empty());
}

TEST_F(GameServerTest, HeartbeatAnswersAndRequestsShareOneGaplessSequence) {
    // The network thread frames its answers while the GL thread frames requests: every frame
    // gets its own number and the frames leave in the order of their numbers.
    ASSERT_TRUE(connectNow());
    peer->cue("heartbeat 40");
    int requests = 0;
    for (int k = 0; k < 80; ++k) {
        // A positive result is a sequence number, so this counts the requests that were accepted.
        // The pause spreads them out so that they mix with the 40 heartbeat answers.
        requests += service->sendQueryTiliRequest() > 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(requests, 80);
    // 80 requests and 40 answers make 120 frames.
    ASSERT_TRUE(waitUntil([&] { return peer->count("RECV ") >= 120; }, 10));
    std::vector<int> seqs;
    for (const std::string& line : peer->seen()) {
        int number = 0, seq = 0;
        if (std::sscanf(line.c_str(), "RECV %d %d", &number, &seq) == 2)
            seqs.push_back(seq);
    }
    ASSERT_EQ(seqs.size(), 120u);
    // The lines are in the order the peer received them. Entry k must therefore carry k + 1: a
    // number used twice, left out or sent out of turn fails here.
    for (std::size_t k = 0; k < seqs.size(); ++k) ASSERT_EQ(seqs[k], static_cast<int>(k) + 1) << k;
    EXPECT_EQ(peer->count("RECV 3003"), 40);
}

TEST_F(GameServerTest, HeartbeatAfterFifteenSecondsAndDropAfterThirtyUnanswered) {
    ASSERT_TRUE(connectNow());
    // connectNow() has already run frames that may have added to the timer, so it is set back for
    // an exact count.
    watchdog->heartbeatTimer = 0;
    frames(15, 1.f);
    EXPECT_EQ(peer->count("RECV 3004"), 0);  // 15 s is not more than 15
    // The sixteenth second takes the timer past 15 and sends the request.
    frame(1.f);
    EXPECT_EQ(peer->waitFor("RECV 3004"), "RECV 3004 1 0000");
    // Answered: the network thread clears the pending flag and the timer runs again.
    ASSERT_TRUE(waitUntil([&] { return info->heartbeatPending == 0; }, 5));
    EXPECT_TRUE(recorder.numbers.empty());

    peer->cue("noheart");
    frames(16, 1.f);
    ASSERT_FALSE(peer->waitFor("RECV 3004").empty());
    EXPECT_EQ(info->heartbeatPending, 1);
    frames(20, 1.f);  // no second request while one is pending
    // The two are the answered request from before and the one now pending.
    EXPECT_EQ(peer->count("RECV 3004"), 2);

    EventLog events({"load_close", "network_error"});
    // The age of the pending request is measured with the test clock, not with dt. The clock stood
    // at 1000 when the request went out, so 1030 is an age of exactly 30 and 1031 is the first
    // that is too old.
    clock += 30;
    frame();
    EXPECT_TRUE(socket->isConnected());  // exactly 30 s does not time out
    clock += 1;
    frame();
    EXPECT_EQ(socket->getNetSocket(), nullptr);
    // From here the state moves one step per frame, -1, -2, -3, and each of these frames sends one
    // load_close. The network_error comes only with the second.
    EXPECT_EQ(flow->getState(), -1);
    EXPECT_EQ(info->heartbeatPending, 0);
    EXPECT_EQ(events.events, (std::vector<std::string>{"load_close"}));
    frame();
    EXPECT_EQ(flow->getState(), -2);
    EXPECT_EQ(events.events, (std::vector<std::string>{"load_close", "network_error", "load_close"}));
    frame();
    EXPECT_EQ(flow->getState(), -3);
    EXPECT_EQ(events.count("load_close"), 3);

    // The link comes back (the server is still there): the wait ends with one more load_close.
    ASSERT_TRUE(connectNow());
    EXPECT_EQ(flow->getState(), 0);
    EXPECT_EQ(events.count("load_close"), 4);
}

TEST_F(GameServerTest, HeartbeatPendingAcrossALostLinkDropsTheNextLinkOnceTooOld) {
    ASSERT_TRUE(connectNow());
    peer->cue("noheart");
    watchdog->heartbeatTimer = 0;
    frames(16, 1.f);
    ASSERT_FALSE(peer->waitFor("RECV 3004").empty());
    peer->cue("drop");
    // The wait runs no frames, so the watchdog first sees the loss in the single frame below.
    ASSERT_TRUE(waitUntil([&] { return !socket->isConnected(); }, 5));
    frame();                               // announces the loss
    EXPECT_EQ(info->heartbeatPending, 1);  // a lost link leaves the request pending

    // The request was stamped at 1000 and is now 31 seconds old, past the limit of 30, before the
    // new link even exists.
    clock += 31;
    socket->closeSocket();
    // The socket is started by hand instead of by the watchdog, so that the link is already up
    // before the watchdog's first step on it.
    socket->startSocket();
    ASSERT_TRUE(waitUntil([&] { return socket->isConnected() && !socket->isConnecting(); }, 6));
    EventLog events({"load_close"});
    frame();  // the first step on the new link applies the time-out
    EXPECT_EQ(socket->getNetSocket(), nullptr);
    EXPECT_EQ(flow->getState(), -1);
    EXPECT_EQ(info->heartbeatPending, 0);
    EXPECT_EQ(events.count("load_close"), 1);
}

TEST_F(GameServerTest, ThreeFailedAttemptsThenTheLossIsAnnouncedAgain) {
    // Replaces the peer's port from SetUp, so every attempt to connect fails.
    info->serverPort = closedPort();
    EventLog events({"load_close", "network_error"});
    int attemptsSeen = 0;
    ASSERT_TRUE(waitUntil([&] { return attemptsSeen == 3; }, 20,
                          [&] {
                              // The counter is compared around each frame, so a rise counts as one
                              // attempt however many frames pass between two attempts.
                              const int before = watchdog->connectAttempts;
                              frame();
                              if (watchdog->connectAttempts > before)
                                  ++attemptsSeen;
                          }));
    // The three attempts themselves announce nothing.
    EXPECT_TRUE(events.events.empty());
    ASSERT_TRUE(waitUntil([&] { return watchdog->connectAttempts == 0; }, 6, [&] { frame(); }));
    // With the attempts used up, the counter is back at 0 and netOnline is 1 although there is no
    // link. The next frame takes that as a fresh loss, announces it and sets netOnline to 0.
    EXPECT_EQ(info->netOnline, 1);
    frame();
    EXPECT_EQ(events.events, (std::vector<std::string>{"network_error", "load_close"}));
    EXPECT_EQ(info->netOnline, 0);
    EXPECT_FALSE(watchdog->reconnectPending);  // lost while logging in: no reconnect request
}

TEST_F(GameServerTest, LinkLostInGameIsReconnectedWithOneReconnectRequest) {
    ASSERT_TRUE(connectNow());
    EXPECT_EQ(service->loginRequest("d", "tester", "secret", "1"), 1);
    // The role id has to arrive first, because the reconnect request checked below carries it.
    ASSERT_TRUE(waitUntil([&] { return RoleInfoManager::getRoleId() == "1001"; }, 5, [&] { frame(); }));
    // This state makes the loss ask for a reconnect request. With LOGIN_STATE_SENT, as set in
    // SetUp, none would be pending.
    info->loginState = LOGIN_STATE_IN_GAME;

    EventLog events({"network_error", "load_close"});
    peer->cue("drop");
    ASSERT_TRUE(waitUntil([&] { return !socket->isConnected(); }, 5));
    frame();
    EXPECT_EQ(events.events, (std::vector<std::string>{"network_error", "load_close"}));
    EXPECT_TRUE(watchdog->reconnectPending);

    // The network-error box is open: no watchdog step and no dispatch however long.
    flow->setNetWorkStateError(10);
    frames(50);
    // The only connection is still the first one: the watchdog did not reconnect behind the box.
    EXPECT_EQ(peer->count("CONN"), 1);
    flow->setNetWorkStateOk();

    ASSERT_TRUE(connectNow());
    // Sequence numbers restart with the new connection.
    EXPECT_EQ(peer->waitFor("RECV 3006"), "RECV 3006 1 " + hex(str("1001")));
    frames(30);
    // Thirty more frames on the restored link must not repeat the request.
    EXPECT_EQ(peer->count("RECV 3006"), 1);
    EXPECT_FALSE(watchdog->reconnectPending);
}

TEST_F(GameServerTest, MalformedFramesCloseTheLinkWithoutACrash) {
    for (const char* kind : {"short", "garbage"}) {
        SCOPED_TRACE(kind);
        // Both kinds run in one test, so each round starts again from a closed link, with
        // netOnline and the watchdog as they were at the beginning.
        socket->closeSocket();
        info->netOnline = 0;
        watchdog->init();
        ASSERT_TRUE(connectNow());
        peer->cue(std::string("malformed ") + kind);
        ASSERT_TRUE(waitUntil([&] { return !socket->isConnected(); }, 5));
        EXPECT_FALSE(peer->waitFor("CLOSED").empty());
        frames(3);
    }
    EXPECT_TRUE(recorder.numbers.empty());
}

TEST_F(GameServerTest, UnknownNumberBigAndSplitFramesReachTheirListeners) {
    ASSERT_TRUE(connectNow());
    peer->cue("unknown");
    peer->cue("big");
    peer->cue("split");
    ASSERT_TRUE(waitUntil([&] { return recorder.numbers.size() >= 3; }, 10, [&] { frame(); }));
    EXPECT_EQ(recorder.numbers,
              (std::vector<int>{kOutsideTheCatalogue, ErrorNotify::kNumber, RoleInfoNotify::kNumber}));
    // A number outside the catalogue is still dispatched, with a null body, so a listener has to
    // check the body before using it.
    EXPECT_EQ(recorder.nullBodies, (std::vector<bool>{true, false, false}));
    // The frame is 40000 bytes long. Taking off the 11 header bytes, 4 other body bytes and the
    // 2-byte string length leaves 39983 characters of text.
    EXPECT_EQ(recorder.lastError.size(), 40000u - 11 - 4 - 2);
    EXPECT_EQ(RoleInfoManager::getRoleName(), "tester");
}

TEST_F(GameServerTest, RequestQueuedWhileConnectingIsSentOnceTheLinkIsUp) {
    socket->startSocket();
    // The request is numbered at once, while the link may still be coming up. No frame() runs in
    // this test, so sending does not depend on the game loop. The body is empty, hence the
    // trailing space in the peer's line.
    EXPECT_EQ(service->sendQueryTiliRequest(), 1);
    EXPECT_EQ(peer->waitFor("RECV 1062"), "RECV 1062 1 ");
}

TEST_F(GameServerTest, LinkWhoseThreadWasStoppedCountsAsDown) {
    ASSERT_TRUE(connectNow());
    socket->getNetSocket()->closeThread();
    // Nobody sends or receives any more: the link is down and a request is dropped, not
    // queued for a thread that has gone.
    ASSERT_TRUE(waitUntil([&] { return !socket->isConnected(); }, 2));
    EXPECT_EQ(service->sendQueryTiliRequest(), 0);
}

TEST_F(GameServerTest, ClosingFreesUndispatchedFramesAndLaterRequestsAreDropped) {
    ASSERT_TRUE(connectNow());
    peer->cue("burst 3");
    ASSERT_TRUE(queued(3));
    socket->closeSocket();
    // Stepping the socket after it was closed must neither crash nor dispatch any of the three
    // messages that were waiting.
    for (int k = 0; k < 5; ++k) socket->logic();
    EXPECT_TRUE(recorder.numbers.empty());

    EventLog events({"TIP_INFO_EVENT"});
    std::vector<QuestionAnswer*> answers = {new QuestionAnswer(), new QuestionAnswer()};
    // The result 0 means that the request was dropped. The first call hands over two answers, the
    // second an empty list and one id, and each raises its own tip.
    EXPECT_EQ(service->sendGameUpgradeFinishRequest(1, 2, answers), 0);
    EXPECT_EQ(service->sendFreeAnswerFinishRequest({}, {"1"}), 0);
    EXPECT_EQ(events.count("TIP_INFO_EVENT"), 2);  // the player is told the result was not handed in
}

TEST_F(GameServerTest, StalledServerGetsTheRequestsOnceItReadsAgain) {
    ASSERT_TRUE(connectNow());
    peer->cue("stall");
    ASSERT_FALSE(peer->waitFor("OK stall").empty());
    // The requests are accepted and numbered although the peer is not reading.
    EXPECT_EQ(service->sendQueryTiliRequest(), 1);
    EXPECT_EQ(service->sendUseItemRequest("37", 1, 4), 2);
    // Thirty frames are half a game second, too short for the watchdog to send a heartbeat request
    // that would disturb the count below.
    frames(30);
    EXPECT_EQ(peer->count("RECV"), 0);
    EXPECT_TRUE(socket->isConnected());
    peer->cue("resume");
    EXPECT_EQ(peer->waitFor("RECV 1062"), "RECV 1062 1 ");
    EXPECT_EQ(peer->waitFor("RECV 1016"),
              "RECV 1016 2 00023337"
              "00000001"
              "00000004");
}

TEST_F(GameServerTest, SendOperationsWriteTheirFieldsInWireOrder) {
    ASSERT_TRUE(connectNow());
    // One send operation per row, with its body in hex. The adjacent string pieces join into one
    // string and are split only to show the fields.
    struct Row {
        const char* prefix;
        std::function<int()> send;
        std::string expectedBody;
    };
    const std::vector<Row> rows = {
        {"RECV 1005", [&] { return service->sendCreateRoleRequest("ab", 3); },
         "00026162"
         "00000003"
         "00000000"},
        {"RECV 1007", [&] { return service->sendSaleItem("35", 1, 9); },
         "00000001"
         "00023335"
         "00000001"
         "00000009"},
        {"RECV 1018",
         [&] {
             auto* a = new QuestionAnswer();
             a->questionId = "q";
             a->answerNo = -1;
             // A negative value goes out as a four-byte two's complement number, so -1 becomes
             // ffffffff.
             a->questionType = 2;
             return service->sendGameUpgradeFinishRequest(3, 10, {a});
         },
         "00000003"
         "0000000a"
         "0001"
         "01"
         "000171"
         "ffffffff"
         "00000002"
         "00000000"},
        {"RECV 1020",
         [&] {
             // Each list starts with a two-byte count, and an empty list is just 0000. The
             // repeated "7" is written twice: duplicates are not merged.
             return service->sendFreeAnswerFinishRequest({}, {"7", "7"});
         },
         "0000"
         "0002"
         "000137"
         "000137"},
        {"RECV 1022", [&] { return service->sendExpandBaoGuo(2); }, "00000002"},
        {"RECV 1069", [&] { return service->sendCacheInfoQueryRequest(0, 0, 100); },
         "00000000"
         "00000000"
         "00000064"},
        {"RECV 10104", [&] { return service->sendMultiFightAcceptOrRefuse("r9", -1); },
         "ffffffff"
         "00027239"},
        {"RECV 10106", [&] { return service->sendMultiJieSuan(); },
         "00000001"
         "01"
         "0000"
         "00000000"
         "00000000"
         "00000000"},
        {"RECV 1057", [&] { return service->rankingRequest(1, 0, 2, 0, 0, 20); },
         "00000001"
         "00000000"
         "00000002"
         "00000000"
         "00000000"
         "00000014"},
    };
    int seq = 0;
    for (const Row& r : rows) {
        // All rows share one link, so the expected number rises by one with each row. A row that
        // failed to send would also shift the numbers of the rows after it.
        EXPECT_EQ(r.send(), ++seq) << r.prefix;
        EXPECT_EQ(peer->waitFor(r.prefix),
                  std::string(r.prefix) + " " + std::to_string(seq) + " " + r.expectedBody);
    }
}
