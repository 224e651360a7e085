// The road into the game and the single-player results against the stand-in server
// (tests/peers/standin_server.py), which is written from the wire layouts alone. The game's own
// HTTP service, socket, watchdog, scene base and scene switches run frame by frame; the test
// does what the screens will do: send the requests and take the replies no scene base takes.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FreshGame.h"
#include "NetTestSupport.h"
#include "PeerProcess.h"
#include "app/GameApp.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "data/DateTemplate.h"
#include "data/QuestionTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "data/TlTemplate.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "net/GameSocket.h"
#include "net/Head.h"
#include "net/HttpResponseCallBackInterface.h"
#include "net/ResponseCallBackInterface.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "net/messages/TollgateMessages.h"
#include "scenes/DownLoadScene.h"
#include "scenes/ModelSelectScene.h"
#include "service/ConnectManager.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/ChatManager.h"
#include "service/ItemManager.h"
#include "service/NetWorkFlowManager.h"
#include "service/RoleInfoManager.h"
#include "data/AchievementTemplate.h"
#include "gameComponet/ui/layer/GetAchievementAndTitleLayer.h"
#include "gameComponet/ui/layer/QueueLayerManager.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/componet/KPLabel.h"
#include "net/messages/MailShopRankMessages.h"
#include "service/Service.h"
#include "service/TollgateManager.h"

namespace fs = std::filesystem;

namespace {

// The replies that the screens to come take themselves, copied out as they arrive.
struct ScreenReplies : ResponseCallBackInterface, HttpResponseCallBackInterface {
    // Marks a reply that has not arrived. The result codes the tests compare lie between -3 and 1,
    // so -99 cannot be mistaken for one of them. A wait puts the field back to kNone before
    // sending, then runs frames until the value changes.
    static constexpr int kNone = -99;
    int login = kNone, createRole = kNone, loginReward = kNone;
    int registState = kNone;
    std::vector<ServerConfigInfo> servers;
    // The question mark means no version reply yet. An empty string cannot play that part, because
    // an empty URL is a real answer: it says there is nothing to download.
    std::string gameUrl = "?", questionUrl = "?";
    // Grows with any HTTP reply, whatever its type. login() compares it with an earlier reading,
    // since a server list, unlike a registration, has no result code to wait for.
    int httpReplies = 0;
    // One finished game. Both kinds of game share this record: a challenge leaves boxes empty, and
    // a free game leaves stars at kNone because its reply carries none.
    struct Result {
        int right = kNone, wrong = kNone, score = kNone, gold = kNone, stars = kNone;
        std::vector<std::string> boxes;  // item id ":" count, as the result screen lists them
    };
    std::vector<Result> results;
    // Friend lists (search, applicants) as "id:name" and rankings, as the friend screens read them.
    std::vector<std::string> found, applicants;
    // Counters rather than flags, so that a test can wait for the second reply of a kind. The
    // friends test waits for rankings == 1 and later for rankings == 2.
    int searches = 0, applyLists = 0, agreements = 0, rankings = 0;
    struct Ranking {
        int kind = kNone, myRank = kNone;
        std::vector<std::string> names;
    } ranking;

    // Builds new strings such as "17:Ann" from id 17 and name Ann, so the lists a test compares do
    // not depend on how long the message body lives. The friends test also uses it on the cached
    // friend list.
    static std::vector<std::string> people(const RecordList<FriendInfo>& list) {
        std::vector<std::string> out;
        for (FriendInfo* f : list) out.push_back(f->roleId + ":" + f->roleName);
        return out;
    }
    // The duel: the rival's relayed answers and the result (the scene base takes the acceptance).
    struct Relayed {
        // One answer of the rival as relayed by the server. If the notify carries no answer,
        // questionId is empty and both numbers are kNone, so an incomplete relay fails the
        // comparison instead of crashing.
        int result;
        std::string questionId;
        int answerNo, seconds;
    };
    std::vector<Relayed> relayed;
    int duelResult = kNone, duelScore = kNone, duelGold = kNone;
    std::vector<std::string> duelRewards;

    // Sorts a message by its C++ type, not by its number: the first cast that succeeds takes it
    // and a body of another type is ignored. A new reply type therefore needs a branch here and
    // its number in the registration list of SetUp, or a test waiting for it times out.
    void responseCallBack(Head* head, IMsgBody* body) override {
        if (auto* r = dynamic_cast<SearchFriendResponse*>(body)) {
            found = people(r->friends);
            ++searches;
        } else if (auto* r = dynamic_cast<GetApplyFriendListResponse*>(body)) {
            applicants = people(r->friends);
            ++applyLists;
        } else if (dynamic_cast<AgreeFriendResponse*>(body)) {
            ++agreements;
        } else if (auto* r = dynamic_cast<OrderQueryResponse*>(body)) {
            // Assigns the whole struct, which also empties names. Without that, the rows of a
            // second ranking would be appended to those of the first.
            ranking = {r->rankKind, r->myRank, {}};
            for (OrderRoleInfo* row : r->roles) ranking.names.push_back(row->roleName);
            ++rankings;
        } else if (auto* r = dynamic_cast<LoginResponse*>(body))
            login = r->result;
        else if (auto* r = dynamic_cast<CreateRoleResponse*>(body))
            createRole = r->result;
        else if (auto* r = dynamic_cast<GetContinuousLoginResponse*>(body))
            loginReward = r->result;
        else if (auto* r = dynamic_cast<GameMultiPushNotify*>(body))
            relayed.push_back({r->result, r->answer ? r->answer->questionId : "", r->answer ? r->answer->answerNo : kNone,
                               r->answer ? r->answer->seconds : kNone});
        else if (auto* r = dynamic_cast<GameMultiResultNotify*>(body)) {
            // Set together in one callback, so a test that has seen duelResult leave kNone can
            // read the score, gold and rewards at once.
            duelResult = r->result;
            duelScore = r->score;
            duelGold = r->gold;
            duelRewards = r->rewards;
        }
        else if (auto* r = dynamic_cast<GameUpgradeFinishResponse*>(body))
            results.push_back({r->rightCount, r->wrongCount, r->score, r->gold, r->stars, {}});
        else if (auto* r = dynamic_cast<GameFreeFinishResponse*>(body)) {
            // The initializers follow the declaration order of Result: right, wrong, score, gold,
            // stars, boxes. Adding a field in the middle of Result means changing this line and
            // the challenge branch above.
            Result result{r->rightCount, r->wrongCount, r->score, r->gold, kNone, {}};
            for (BoxItem* box : r->boxItems)
                result.boxes.push_back(box->itemId + ":" + std::to_string(box->count));
            results.push_back(result);
        }
        (void)head;
    }
    void httpResponseCallBack(int tag, HttpResponseObject* reply) override {
        // Counted before the casts, so a reply of a type not handled below is counted too.
        ++httpReplies;
        if (auto* r = dynamic_cast<RegistHttpResponse*>(reply))
            registState = r->state;
        else if (auto* r = dynamic_cast<ServerListResponse*>(reply)) {
            // The list is replaced, not extended, and the entries are copied by value. login() can
            // then read servers[0] after the reply itself is gone.
            servers.clear();
            for (ServerConfigInfo* s : r->servers) servers.push_back(*s);
        } else if (auto* r = dynamic_cast<VersionHttpResponse*>(reply)) {
            gameUrl = r->gameUrl;
            questionUrl = r->questionUrl;
        }
        (void)tag;
    }
};

// One line of the server's record.
struct Entry {
    // Shared because a rapidjson Document cannot be copied, while entries are copied between
    // vectors by received() and returned by value. Copies of an Entry look at the same parsed
    // line.
    std::shared_ptr<rapidjson::Document> doc;
    bool has(const char* key) const { return doc->HasMember(key); }
    // A missing key or a value that is not a boolean reads as false. A check for false is
    // therefore also met by an entry without the flag.
    bool flag(const char* key) const { return has(key) && (*doc)[key].IsBool() && (*doc)[key].GetBool(); }
    // The answers of a finish request, or null.
    const rapidjson::Value* answers() const {
        if (!has("fields") || !(*doc)["fields"].IsObject())
            return nullptr;
        // The pointer returned below leads into the parsed document, so it stays valid as long as
        // some copy of this Entry is alive. Keep the vector of entries in a variable while using
        // it.
        const auto& f = (*doc)["fields"];
        return f.HasMember("answers") && f["answers"].IsArray() ? &f["answers"] : nullptr;
    }
    // A missing key or a value of another type gives an empty string. Entries without a direction,
    // such as the stop event, thus match neither "recv" nor "sent".
    std::string str(const char* key) const {
        return has(key) && (*doc)[key].IsString() ? (*doc)[key].GetString() : std::string();
    }
    // A missing or non-integer value gives -999, which keeps such an entry from matching a message
    // number.
    int integer(const char* key) const {
        return has(key) && (*doc)[key].IsInt() ? (*doc)[key].GetInt() : -999;
    }
    bool is(const char* dir, int number) const { return str("dir") == dir && integer("number") == number; }
    // Needs an entry that has a "fields" member, because rapidjson asserts when operator[] is
    // given a missing name; the tests call it on received requests. Inside fields, a missing or
    // non-string value comes back as "?", which differs from an empty string the client really
    // sent.
    std::string field(const char* key) const {
        const auto& f = (*doc)["fields"];
        return f.IsObject() && f.HasMember(key) && f[key].IsString() ? f[key].GetString() : "?";
    }
};

// The few columns of a bank question that the tests need to build an answer, right or wrong on
// purpose.
struct BankQuestion {
    std::string id;
    int rightAnswer = 0, type = 0;
};

// Holds the game's shared singletons, one server process and the replies collector. The usual path
// is start(), regist(), login() and createRoleAndEnter(), after which a test sends requests
// through the service and pumps frames until the reply or event shows up. What the client shows is
// then compared with what the server wrote in its record. The singletons outlive a test, so
// TearDown has to undo whatever a test leaves in them.
class StandInServerTest : public FreshGameTest {
protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        // The folder bears the name of the running test, so two tests never share accounts or a
        // record.
        data = fs::path(QG_BINARY_DIR) / "tests-net-work" / "standin" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Cleared here and not in start(), so that a test can stop the server and start it again
        // on the same accounts and progress.
        fs::remove_all(data);
        director = engine::Director::getInstance();
        director->reset();
        director->runWithScene(MainScene::scene());
        manager = SceneManager::shareSceneManager();
        // The factory must be in place before the first changeScene. It gives a plain GameScene
        // for whatever id is asked, so the scene base handles its messages without a real screen
        // on top.
        manager->setSceneFactory([](int id) { return GameScene::create(id); });
        manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_LOGIN);
        // These numbers match the branches of ScreenReplies::responseCallBack. Messages such as
        // the role, bag and progress pushes are not listed, because the scene base takes them and
        // the tests read the outcome from the managers.
        for (int number :
             {LoginResponse::kNumber, CreateRoleResponse::kNumber, GameUpgradeFinishResponse::kNumber,
              GameFreeFinishResponse::kNumber, GetContinuousLoginResponse::kNumber, SearchFriendResponse::kNumber,
              GetApplyFriendListResponse::kNumber, AgreeFriendResponse::kNumber, OrderQueryResponse::kNumber,
              GameMultiPushNotify::kNumber, GameMultiResultNotify::kNumber})
            service->regiseterResponse(number, &replies);
        for (int tag : {HttpService::TAG_REGIST, HttpService::TAG_SERVER_LIST, HttpService::TAG_VERSION})
            service->regiseterHttpResponse(tag, &replies);
        // Notes which scene is current when an event is logged, or -1 if there is none. The first
        // test uses it to show that the stamina event came after the switch to the hub.
        events.context = [this] {
            GameScene* scene = manager->getCurrentGameScene();
            return scene ? scene->getSceneID() : -1;
        };
    }
    void TearDown() override {
        leaveGame();
        // The service outlives the fixture and was given the address of this member. Without these
        // two calls it would keep a pointer to a destroyed object into the next test.
        service->unRegisterAllResponse(&replies);
        service->unRegisterAllHttpResponse(&replies);
        // Messages parked in the service survive a test as well. Left there, they would give the
        // next player the role, bag, friends or duel of this one.
        for (const char* key :
             {"ROLE_INFO", "ItemsInfoNotify", "GuanKaInfoNotify", "FriendListNotify", "GameMultiAnswerNotify"})
            service->removeResponseFromStack(key);
        manager->removeCurrentScene();
        manager->setSceneFactory(nullptr);
        director->reset();
        info->playMode = PLAY_MODE_NONE;
        info->serverIp.clear();
        info->serverPort = 0;
        info->serverId.clear();
        // The store and its flag go together: with the flag left set, tables() would skip loading
        // in the next test although the loaded store had been deleted.
        delete DateTemplate::shareDateTemplate();
        info->tablesLoaded = 0;
    }

    // Starts the server on this test's folder, with extra options after the common ones. An ASSERT
    // leaves only the function it stands in, so callers wrap this in ASSERT_NO_FATAL_FAILURE to
    // end the test as well.
    void start(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--data", data.string(), "--cues", "--lifetime", "120"};
        args.insert(args.end(), extra.begin(), extra.end());
        // The new process is created before the pointer lets go of an old one. A test that
        // restarts the server must call stop() first, or two processes would work on the same
        // folder for a moment.
        server = std::make_unique<PeerProcess>("standin_server.py", args, "PORTS ");
        ASSERT_TRUE(server->ok());
        // Both ports come from the server's ready line, and sscanf must fill both, hence the 2. A
        // line with only the HTTP port would give 1 and end the start here.
        ASSERT_EQ(std::sscanf(server->readyLine().c_str(), "PORTS http=%d game=%d", &httpPort, &gamePort), 2);
        // The game is told only the HTTP address. It has to learn the socket's port from the
        // server list, and gamePort is kept so the first test can check that it did.
        HttpService::setBaseUrl("http://127.0.0.1:" + std::to_string(httpPort));
    }
    void stop() {
        server.reset();  // closing its stdin stops it; the destructor waits for it
    }

    // One frame of the game loop: the director (switches, GL-thread queue) and the game update
    // (watchdog and one dispatched message).
    void frame() {
        director->mainLoop(1.f / 60);
        app.gameUpdate(1.f / 60);
    }
    // Runs frames until the condition holds or the time is up. As a frame dispatches one message,
    // the condition can become true while later messages of the same answer still wait, so a test
    // should wait for the last effect it is going to check.
    bool pump(const std::function<bool()>& done, double seconds = 10) {
        return waitUntil(done, seconds, [this] { frame(); });
    }
    int currentScene() const {
        GameScene* scene = manager->getCurrentGameScene();
        return scene ? scene->getSceneID() : -1;
    }

    int regist(const std::string& account, const std::string& password) {
        // The reset matters when the same code comes twice running. The first test gets -2 for two
        // bad accounts in a row, and without it the second call would return the old -2 at once.
        // If no reply comes, the caller gets kNone.
        replies.registState = ScreenReplies::kNone;
        HttpService::sendRegist(account, password, "dev-1");
        pump([&] { return replies.registState != ScreenReplies::kNone; });
        return replies.registState;
    }
    // What the login screen does: the server list, then the login over a fresh connection.
    int login(const std::string& account, const std::string& password) {
        // Any HTTP reply ends the wait that follows, so no other HTTP request may be outstanding
        // when login() is called. The version check in the tests is waited for first for that
        // reason.
        const int before = replies.httpReplies;
        HttpService::sendGetServerList();
        if (!pump([&] { return replies.httpReplies > before; }) || replies.servers.empty())
            return ScreenReplies::kNone;
        // Nothing here calls connect. With the address, the play mode and the login state set, the
        // frames run by the next pump bring the connection up, and the login request is sent only
        // once it stands.
        info->serverId = replies.servers[0].sid;
        info->serverIp = replies.servers[0].ip;
        info->serverPort = replies.servers[0].port;
        info->playMode = PLAY_MODE_FULL;
        info->loginState = LOGIN_STATE_SENT;
        if (!pump([&] { return socket->isConnected() && !socket->isConnecting(); }))
            return ScreenReplies::kNone;
        replies.login = ScreenReplies::kNone;
        service->loginRequest("dev-1", account, password, info->serverId);
        pump([&] { return replies.login != ScreenReplies::kNone; });
        // Both codes mean the password was accepted: 0 for an account without a role, 1 for one
        // that has a role. A refusal such as -1 leaves the state at sent.
        if (replies.login == 0 || replies.login == 1)
            info->loginState = LOGIN_STATE_IN_GAME;
        return replies.login;
    }
    // The role-creation screen, then the request for the hub; true once the hub is on.
    bool createRoleAndEnter(const std::string& name, int roleType) {
        // Stops at the first failure, whether no reply came or the code was not 0, so the hub is
        // not requested for a role that does not exist.
        replies.createRole = ScreenReplies::kNone;
        service->sendCreateRoleRequest(name, roleType);
        if (!pump([&] { return replies.createRole != ScreenReplies::kNone; }) || replies.createRole != 0)
            return false;
        return enterHub();
    }
    bool enterHub() {
        // The log keeps old events, so the count is taken before the request and the wait looks
        // for a higher one. The stamina reply is the last of the server's answers to this request;
        // once its event is there, the role, the bag and the progress have been dispatched too.
        const int tiliEvents = events.count("TILI_EVENT");
        service->sendChangeSceneRequest(SCENE_MAIN_TOWER);
        return pump(
            [&] { return currentScene() == SCENE_MAIN_TOWER && events.count("TILI_EVENT") > tiliEvents; });
    }
    // What leaving for the start menu does.
    void leaveGame() {
        // Puts the connection state back by hand, as the singletons behind it live on. It does not
        // touch the messages parked in the service, so a test that goes on with another login must
        // remove those itself.
        socket->closeSocket();
        info->loginState = LOGIN_STATE_AT_LOGIN;
        info->netOnline = 0;
        flow->setNetWorkStateOk();
        watchdog->init();
    }

    // The server's record of this folder, every run.
    std::vector<Entry> record() const {
        // Reads the file afresh on each call, so it can be polled while the server is still
        // writing. A missing file gives an empty list, and a line that does not parse to an
        // object, such as one half written, is skipped.
        std::vector<Entry> entries;
        std::ifstream in(data / "record.jsonl");
        for (std::string line; std::getline(in, line);) {
            Entry e{std::make_shared<rapidjson::Document>()};
            e.doc->Parse(line.c_str());
            if (e.doc->IsObject())
                entries.push_back(e);
        }
        return entries;
    }
    // What the server sent in answer to the first request of that number it received. Its own
    // heartbeat requests, sent on a timer, may fall among them and are no answer.
    std::vector<int> answersTo(int number) const {
        // Looks at the first request of this number only; later ones do not show. From there it
        // collects sent messages up to the first entry that is not one, so received a, sent b,
        // sent c, received d gives b, c. The copy in a local variable keeps the iterators valid.
        const std::vector<Entry> all = record();
        auto e = std::find_if(all.begin(), all.end(), [&](const Entry& x) { return x.is("recv", number); });
        std::vector<int> sent;
        if (e != all.end())
            for (++e; e != all.end() && e->str("dir") == "sent"; ++e)
                if (e->integer("number") != HeartServerToClientRequest::kNumber)
                    sent.push_back(e->integer("number"));
        return sent;
    }
    // Entries come back in the order they were recorded, across restarts on the same folder, so
    // index 0 is the earliest request.
    std::vector<Entry> received(int number) const {
        std::vector<Entry> found;
        for (const Entry& e : record())
            if (e.is("recv", number))
                found.push_back(e);
        return found;
    }

    // The sample pack's tables, read through the game's own table store.
    DateTemplate* tables() {
        // Loads on first use in a test, with the search path set before the loaders look for their
        // files. If the sample pack is not there, the rows are missing, which is why tests first
        // assert that a known row is found.
        if (!info->tablesLoaded) {
            engine::FileUtils::getInstance()->setSearchPaths({(fs::path(QG_BINARY_DIR) / "hd").string()});
            DownLoadScene::loadData();
            ModelSelectScene::loadData();
        }
        return DateTemplate::shareDateTemplate();
    }
    // Questions of a level, with their right answers.
    std::vector<BankQuestion> questionsOfLevel(int level) {
        // Keeps the order of the table, so an index such as qs[2] names the same question
        // throughout a test.
        std::vector<BankQuestion> found;
        for (QuestionTemplate* q : tables()->findAllQuestionTemplate())
            if (q->level == level)
                found.push_back({q->id, q->rightAnswer, q->questionType});
        return found;
    }
    // answerNo is the number of the chosen option, or -1 when the time ran out. The question type
    // travels along because the request carries it beside the id.
    static QuestionAnswer* answer(const BankQuestion& q, int answerNo) {
        auto* a = new QuestionAnswer;
        a->questionId = q.id;
        a->answerNo = answerNo;
        a->questionType = q.type;
        return a;
    }
    // Picks an option that differs from the right one: 2 if the right one is 1, otherwise 1. For a
    // right answer of 3 it gives 1.
    static int wrongAnswer(const BankQuestion& q) { return q.rightAnswer == 1 ? 2 : 1; }

    GameInfo* info = GameInfo::shareGameInfo();
    GameSocket* socket = GameSocket::shareGameSocket();
    Service* service = Service::shareService();
    ConnectManager* watchdog = ConnectManager::shareConnectManager();
    NetWorkFlowManager* flow = NetWorkFlowManager::shareNetWorkFlowManager();
    engine::Director* director = nullptr;
    SceneManager* manager = nullptr;
    GameApp app;
    ScreenReplies replies;
    EventLog events{
        {"ROLE_INFO_EVENT", "TILI_EVENT", "USE_ITEM_EVENT", "TIP_INFO_EVENT", "FRIEND_LIST_EVENT",
         "FRIEND_CHANGED_EVENT", "MSG_UPDATE_EVENT"}};
    std::unique_ptr<PeerProcess> server;
    fs::path data;
    int httpPort = 0, gamePort = 0;
};

}  // namespace

// Walks a new player through registration, login, role creation and the hub, then compares the
// client's state with the server's record. The short heartbeat interval lets the server's own
// heartbeat turn up while the test runs.
TEST_F(StandInServerTest, RoadFromRegistrationToTheHub) {
    ASSERT_NE(tables()->findTiliTemplate(), nullptr) << "the pack is built by the pack target";
    ASSERT_NO_FATAL_FAILURE(start({"--heartbeat", "0.5"}));

    // Registration, with the server's own checks.
    struct Case {
        const char* account;
        const char* password;
        int state;
    };
    // The order counts: the second case is refused with -1 because the first has just taken the
    // account. The -2 cases have a bad account name, too short or with a hyphen, and the -3 cases
    // a password of 3 or 13 characters. player_02 is therefore not registered at the end.
    for (Case c : {Case{"player_01", "secret1", 0}, Case{"player_01", "other12", -1},
                   Case{"abc", "secret1", -2}, Case{"player-02", "secret1", -2}, Case{"player_02", "123", -3},
                   Case{"player_02", "1234567890123", -3}})
        EXPECT_EQ(regist(c.account, c.password), c.state) << c.account << " " << c.password;

    // The version check has nothing to download; the server list names this server's socket.
    HttpService::sendVersion("1.0.0", "1.0");
    // The callback sets both URLs before it returns, so waiting for one of them is enough to check
    // both.
    ASSERT_TRUE(pump([&] { return replies.gameUrl != "?"; }));
    EXPECT_EQ(replies.gameUrl, "");
    EXPECT_EQ(replies.questionUrl, "");

    // A refused login followed by a good one. The record checks at the end of the test count on
    // exactly these two, in this order.
    EXPECT_EQ(login("player_01", "wrong12"), -1);
    EXPECT_EQ(login("player_01", "secret1"), 0);  // no role yet
    ASSERT_EQ(replies.servers.size(), 1u);
    EXPECT_EQ(replies.servers[0].ip, "127.0.0.1");
    EXPECT_EQ(replies.servers[0].port, gamePort);

    ASSERT_TRUE(createRoleAndEnter("小明", 2));
    // The hub finds the role, the bag and the progress in the cache, and the stamina reply
    // reaches it after the switch.
    EXPECT_EQ(RoleInfoManager::getRoleName(), "小明");
    EXPECT_EQ(RoleInfoManager::getRoleType(), 2);
    EXPECT_EQ(RoleInfoManager::getTili(), tables()->findTiliTemplate()->maxStamina);
    EXPECT_EQ(RoleInfoManager::getContinuousLoginNumber(), 1);
    EXPECT_EQ(RoleInfoManager::getContinuousLoginState(), 0);  // the reward panel opens
    for (const char* item : {"35", "36", "37"})
        EXPECT_GT(ItemManager::getItemCountByTemplateId(item), 0) << item;
    // A new role has no progress entries at all, yet tollgate (1, 1) must be open, or there would
    // be no way to begin.
    EXPECT_TRUE(TollgateManager::getAllGuanKa().empty());
    EXPECT_TRUE(TollgateManager::hasOpenSmallTollgate(1, 1));
    ASSERT_GE(events.count("TILI_EVENT"), 1);
    // The log's vectors run in parallel, so the position of the first TILI_EVENT also finds its
    // scene in contexts and its stamina value in types2.
    const auto tili =
        std::find(events.events.begin(), events.events.end(), "TILI_EVENT") - events.events.begin();
    EXPECT_EQ(events.contexts[tili], SCENE_MAIN_TOWER);
    EXPECT_EQ(events.types2[tili], RoleInfoManager::getTili());

    // The order of the server's answers to the request for the hub.
    EXPECT_EQ(answersTo(ChangeSceneRequest::kNumber),
              (std::vector<int>{RoleInfoNotify::kNumber, ItemsInfoNotify::kNumber, GuanKaInfoNotify::kNumber,
                                FriendListNotify::kNumber, EnterMapNotify::kNumber,
                                PhysicalQueryResponse::kNumber}));

    // Heartbeats both ways: the server's 3002 is answered by the network thread, the client's
    // 3004 by the server.
    info->heartbeatPending = 1;
    service->sendHeartReq();
    EXPECT_TRUE(pump([&] { return info->heartbeatPending == 0; }));
    // The client's answer has no effect that shows in the game, so the wait polls the server's
    // record for it.
    EXPECT_TRUE(pump([&] { return !received(HeartServerToClientResponse::kNumber).empty(); }));

    // The record keeps the exact login fields, but never the password.
    const std::vector<Entry> logins = received(LoginRequest::kNumber);
    ASSERT_EQ(logins.size(), 2u);
    const std::vector<std::pair<const char*, std::string>> fields = {{"deviceId", "dev-1"},
                                                                     {"account", "player_01"},
                                                                     {"serverId", replies.servers[0].sid},
                                                                     {"platform", "android"},
                                                                     {"password", "<redacted>"}};
    for (const auto& [key, value] : fields) EXPECT_EQ(logins[1].field(key), value) << key;
    // The record says whether the password matched instead of showing it, which lets the refused
    // login be told from the accepted one.
    EXPECT_FALSE(logins[0].flag("passwordOk"));
    EXPECT_TRUE(logins[1].flag("passwordOk"));
    EXPECT_EQ(received(CreateRoleRequest::kNumber).at(0).field("roleName"), "小明");
    std::ifstream raw(data / "record.jsonl");
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration. The raw text is searched, so a password would be found in any entry,
    // the registrations included.
    const std::string text((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("secret1"), std::string::npos);
    EXPECT_EQ(text.find("wrong12"), std::string::npos);
}

// Plays one role through item use, a challenge, a free game, a stamina query and the login reward.
// Later parts build on the state left by earlier ones, so stamina and gold are read again before
// each step that changes them.
TEST_F(StandInServerTest, ItemsFinishedGamesStaminaAndTheLoginReward) {
    ASSERT_NE(tables()->findTiliTemplate(), nullptr) << "the pack is built by the pack target";
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(regist("player_03", "secret3"), 0);
    ASSERT_EQ(login("player_03", "secret3"), 0);
    ASSERT_TRUE(createRoleAndEnter("小红", 1));
    const int tiliAtStart = RoleInfoManager::getTili();

    // Items: one piece a use, from the slot asked; the bag change comes before the reply, so
    // the question screen's refresh on the reply shows the new count. Once none are left the
    // server refuses.
    const int flowers = ItemManager::getItemCountByTemplateId("35");
    service->sendUseItemRequest("35", 1, ItemManager::findItemByTemplateId("35")->slot);
    ASSERT_TRUE(pump([&] { return events.count("USE_ITEM_EVENT") == 1; }));
    EXPECT_EQ(events.values.back(), "35");
    EXPECT_EQ(ItemManager::getItemCountByTemplateId("35"), flowers - 1);
    const int hourglasses = ItemManager::getItemCountByTemplateId("37");
    // Runs once more than there are pieces. With 2 hourglasses, k = 0 and 1 succeed and k = 2 is
    // refused, with slot 0 sent because no item is held any more. The flower has already raised
    // one event, so use number k is complete at k + 2. A refusal shows as an event with an empty
    // value.
    for (int k = 0; k <= hourglasses; ++k) {
        ItemInfo* held = ItemManager::findItemByTemplateId("37");
        service->sendUseItemRequest("37", 1, held ? held->slot : 0);
        ASSERT_TRUE(pump([&] { return events.count("USE_ITEM_EVENT") == k + 2; })) << k;
        EXPECT_EQ(events.values.back(), k < hourglasses ? "37" : "") << k;
    }
    EXPECT_EQ(ItemManager::getItemCountByTemplateId("37"), 0);
    // The tip is logged just before the USE_ITEM_EVENT of the refused request, so it is the last
    // entry but one.
    EXPECT_EQ(events.values[events.values.size() - 2], "数量不足");  // the refusal's tip
    EXPECT_EQ(answersTo(UseItemRequest::kNumber),
              (std::vector<int>{ItemChangeNotify::kNumber, UseItemResponse::kNumber}));

    // A challenge game on tollgate (1, 1): right, right, wrong, timed out, right.
    SingleAnswerTemplate* row = tables()->findSingleAnswerTemplateById("1");
    ASSERT_NE(row, nullptr);
    const std::vector<BankQuestion> qs = questionsOfLevel(row->questionLevel);
    ASSERT_GE(qs.size(), 5u);
    // Four numbers are options and the -1 stands for the question that timed out. The server has
    // to count that one as wrong, giving 3 right and 2 wrong.
    const std::vector<int> chosen = {qs[0].rightAnswer, qs[1].rightAnswer, wrongAnswer(qs[2]), -1,
                                     qs[4].rightAnswer};
    std::vector<QuestionAnswer*> answers;
    for (std::size_t k = 0; k < chosen.size(); ++k) answers.push_back(answer(qs[k], chosen[k]));
    const int goldBefore = RoleInfoManager::getGold();
    service->sendGameUpgradeFinishRequest(1, 1, answers);
    ASSERT_TRUE(pump([&] { return RoleInfoManager::getTili() < tiliAtStart; }));  // the role push comes last
    ASSERT_EQ(replies.results.size(), 1u);
    const ScreenReplies::Result& challenge = replies.results[0];
    EXPECT_EQ(challenge.right, 3);
    EXPECT_EQ(challenge.wrong, 2);
    const int score = 3 * row->rightScore + row->wrongScore;  // a time-out scores nothing
    EXPECT_EQ(challenge.score, score);
    // Share of the highest score the row allows. If a row had 5 questions at 20 points, 60 points
    // would be 60 percent. The thresholds are tested from the top and include their own value, so
    // exactly the two-star percentage gives 2 stars.
    const float percent = score * 100.f / (row->questionCount * row->rightScore);
    const int stars = percent >= row->threeStarPercent ? 3
                      : percent >= row->twoStarPercent ? 2
                      : percent >= row->oneStarPercent ? 1
                                                       : 0;
    EXPECT_EQ(challenge.stars, stars);
    // Do not pump between the wait above and this check. After a passed tollgate a second role
    // push follows with the achievement's gold, and once it is dispatched the total is higher than
    // this sum.
    EXPECT_EQ(RoleInfoManager::getGold(), goldBefore + challenge.gold);
    EXPECT_EQ(RoleInfoManager::getTili(), tiliAtStart - row->staminaCost);
    GuanKa* played = TollgateManager::findGuanKaByBigAndSmall(1, 1);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->score, score);
    EXPECT_EQ(played->star, stars);
    EXPECT_EQ(played->money, challenge.gold);
    // One star is enough to open the next tollgate; a game without stars leaves it closed.
    EXPECT_EQ(TollgateManager::hasOpenSmallTollgate(1, 2), stars > 0);
    // The reply, the progress pushes and the role last; the record holds the answers as chosen,
    // in settle order, -1 for the time-out.
    // A passed tollgate is the first one of the role: its achievement is paid (the role again)
    // and announced.
    std::vector<int> finishAnswers = {GameUpgradeFinishResponse::kNumber, GuanKaChangeInfoNotify::kNumber,
                                      GuanKaInfoNotify::kNumber, RoleInfoNotify::kNumber};
    // The two further messages are expected only for a passed tollgate, so the list stays right
    // whichever star count the pack's thresholds lead to.
    if (stars > 0)
        finishAnswers.insert(finishAnswers.end(), {RoleInfoNotify::kNumber, PresentInfoNotify::kNumber});
    EXPECT_EQ(answersTo(GameUpgradeFinishRequest::kNumber), finishAnswers);
    const std::vector<Entry> finishes = received(GameUpgradeFinishRequest::kNumber);
    ASSERT_EQ(finishes.size(), 1u);
    // Points into the entry held by finishes, so that vector must stay alive through the loop
    // below.
    const rapidjson::Value* sent = finishes[0].answers();
    ASSERT_TRUE(sent && sent->Size() == chosen.size());
    for (rapidjson::SizeType k = 0; k < sent->Size(); ++k) {
        const auto& a = (*sent)[k];
        ASSERT_TRUE(a.IsObject() && a.HasMember("questionId") && a.HasMember("answerNo"));
        EXPECT_EQ(a["questionId"].GetString(), qs[k].id);
        EXPECT_EQ(a["answerNo"].GetInt(), chosen[k]);
    }

    // A free game: right, right, wrong, with two copper boxes won; each question scores by the
    // free-mode row of its level, the boxes go into the bag.
    const SingleAnswerTemplate* freeRow = tables()->findSingleAnswerTemplateByMode(row->questionLevel).back();
    // Read again, because the challenge has already cost stamina. Against tiliAtStart the wait
    // would be over before the free game's reply came.
    const int tiliBefore = RoleInfoManager::getTili();
    service->sendFreeAnswerFinishRequest({answer(qs[0], qs[0].rightAnswer), answer(qs[1], qs[1].rightAnswer),
                                          answer(qs[2], wrongAnswer(qs[2]))},
                                         {"80", "80"});
    ASSERT_TRUE(pump([&] { return RoleInfoManager::getTili() < tiliBefore; }));
    ASSERT_EQ(replies.results.size(), 2u);
    const ScreenReplies::Result& free = replies.results[1];
    EXPECT_EQ(free.right, 2);
    EXPECT_EQ(free.wrong, 1);
    EXPECT_EQ(free.score, 2 * freeRow->freeRightScore + freeRow->wrongScore);
    // Two boxes of the same kind are listed one by one in the result, as 80:1 twice and not as
    // 80:2. In the bag they add up to 2.
    EXPECT_EQ(free.boxes, (std::vector<std::string>{"80:1", "80:1"}));
    EXPECT_EQ(ItemManager::getItemCountByTemplateId("80"), 2);
    EXPECT_EQ(RoleInfoManager::getTili(), tiliBefore - tables()->findTiliTemplate()->freeModeCost);
    EXPECT_EQ(RoleInfoManager::getHighestScore(), free.score);
    EXPECT_EQ(answersTo(GameFreeFinishRequest::kNumber),
              (std::vector<int>{GameFreeFinishResponse::kNumber, ItemChangeNotify::kNumber,
                                RoleInfoNotify::kNumber}));

    // Stamina spent is coming back: the countdown runs.
    const int tiliEvents = events.count("TILI_EVENT");
    service->sendQueryTiliRequest();
    ASSERT_TRUE(pump([&] { return events.count("TILI_EVENT") > tiliEvents; }));
    EXPECT_EQ(events.types2.back(), RoleInfoManager::getTili());
    // The event's first number is the countdown and its second the stamina. The countdown is above
    // 0 because the two games have left the stamina below its maximum.
    EXPECT_GT(events.types.back(), 0);

    // The login reward: the role push (taken, more gold) before the reply, then no second one
    // the same day.
    const int goldBeforeReward = RoleInfoManager::getGold();
    service->senContinuousLoginRequest();
    ASSERT_TRUE(pump([&] { return replies.loginReward != ScreenReplies::kNone; }));
    EXPECT_EQ(replies.loginReward, 0);
    EXPECT_EQ(answersTo(GetContinuousLoginRequest::kNumber).back(), GetContinuousLoginResponse::kNumber);
    EXPECT_EQ(answersTo(GetContinuousLoginRequest::kNumber).front(), RoleInfoNotify::kNumber);
    EXPECT_EQ(RoleInfoManager::getContinuousLoginState(), 1);
    EXPECT_GT(RoleInfoManager::getGold(), goldBeforeReward);
    // Without the reset the wait would end at once on the earlier 0. The second request must give
    // 1, the code for a reward already taken.
    replies.loginReward = ScreenReplies::kNone;
    service->senContinuousLoginRequest();
    ASSERT_TRUE(pump([&] { return replies.loginReward != ScreenReplies::kNone; }));
    EXPECT_EQ(replies.loginReward, 1);
}

// Follows the achievement for a first passed tollgate from the server's push to the text of the
// popup on the hub scene.
TEST_F(StandInServerTest, TheFirstPassedTollgateIsPaidAndAnnouncedInAQueuedPopupOnTheScreenShowing) {
    ASSERT_NE(tables()->findSingleAnswerTemplateById("1"), nullptr) << "the pack is built by the pack target";
    QueueLayerManager* queue = QueueLayerManager::shareQueueLayerManager();
    // The queue is shared between tests. It is emptied before and after, so that a popup of
    // another test cannot end the wait below and none is left for the next one.
    queue->reset();
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(regist("player_07", "secret7"), 0);
    ASSERT_EQ(login("player_07", "secret7"), 0);
    ASSERT_TRUE(createRoleAndEnter("小兰", 2));

    SingleAnswerTemplate* row = tables()->findSingleAnswerTemplateById("1");
    const std::vector<BankQuestion> qs = questionsOfLevel(row->questionLevel);
    ASSERT_GE(qs.size(), 5u);
    std::vector<QuestionAnswer*> answers;
    // All five answers are right, so the tollgate is sure to be passed and the achievement with
    // it.
    for (std::size_t k = 0; k < 5; ++k) answers.push_back(answer(qs[k], qs[k].rightAnswer));
    const int goldBefore = RoleInfoManager::getGold();
    service->sendGameUpgradeFinishRequest(1, 1, answers);
    // The announcement is the last message of the answer. Waiting for the popup, not for the drop
    // in stamina, means that both role pushes have been applied before the gold is checked.
    ASSERT_TRUE(pump([&] { return queue->getShownPopup() != nullptr; }));
    ASSERT_EQ(replies.results.size(), 1u);

    // The first achievement's reward came with the role before its popup.
    const AchievementTemplate* first = nullptr;
    for (AchievementTemplate* a : tables()->findAllAchievementTemplate())
        if (a->id == "1")
            first = a;
    ASSERT_NE(first, nullptr);
    ASSERT_GE(first->goldReward.size(), 2u);
    // Two payments add up here: the gold of the game itself and that of the achievement, whose
    // amount is the second element of goldReward. With 100 before, 30 from the game and 50 from
    // the achievement, 180 would be expected.
    EXPECT_EQ(RoleInfoManager::getGold(), goldBefore + replies.results[0].gold + std::stoi(first->goldReward[1]));
    auto* shown = dynamic_cast<const GetAchievementAndTitleLayer*>(queue->getShownPopup());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getKind(), 0);
    // The popup keeps the achievement's id as its text; the name the player reads is looked up in
    // the table and appears in the label checked below.
    EXPECT_EQ(shown->getText(), "1");
    EXPECT_EQ(shown->getParent(), manager->getCurrentGameScene());
    auto* label = dynamic_cast<KPLabel*>(
        shown->getUILayer()->getComponentByName("promptLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTxt(), first->name);
    EXPECT_EQ(queue->waitingCount(), 0u);  // its title is the first one, which every role holds
    queue->reset();
}

TEST_F(StandInServerTest, AccountsRolesAndProgressOutliveARestart) {
    ASSERT_NE(tables()->findSingleAnswerTemplateById("1"), nullptr) << "the pack is built by the pack target";
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(regist("player_04", "secret4"), 0);
    ASSERT_EQ(login("player_04", "secret4"), 0);
    ASSERT_TRUE(createRoleAndEnter("小刚", 3));
    // Not waited for on its own. It goes out before the finish request on the same connection, so
    // its bag change is applied by the time the stamina falls, and the flower count read after
    // that wait includes it.
    service->sendUseItemRequest("35", 1, ItemManager::findItemByTemplateId("35")->slot);
    const std::vector<BankQuestion> qs =
        questionsOfLevel(tables()->findSingleAnswerTemplateById("1")->questionLevel);
    std::vector<QuestionAnswer*> answers;
    for (int k = 0; k < 5; ++k) answers.push_back(answer(qs[k], qs[k].rightAnswer));
    const int tili = RoleInfoManager::getTili();
    service->sendGameUpgradeFinishRequest(1, 1, answers);
    ASSERT_TRUE(pump([&] { return RoleInfoManager::getTili() < tili; }));
    const int flowers = ItemManager::getItemCountByTemplateId("35");
    GuanKa* played = TollgateManager::findGuanKaByBigAndSmall(1, 1);
    ASSERT_NE(played, nullptr);
    // Plain copies, since the object behind played belongs to progress data that is dropped and
    // loaded again below.
    const int score = played->score, money = played->money;
    const int tiliLeft = RoleInfoManager::getTili();

    leaveGame();
    stop();
    // Drops what the client still remembers of the first run. Otherwise the checks after the
    // restart could pass on old data without the server having saved anything.
    for (const char* key : {"ROLE_INFO", "ItemsInfoNotify", "GuanKaInfoNotify"})
        service->removeResponseFromStack(key);
    // Same folder, new process and possibly new ports, which login() picks up from the new server
    // list. The question URL is only handed through to the version reply and compared; nothing is
    // downloaded from it.
    ASSERT_NO_FATAL_FAILURE(start({"--question-url", "http://127.0.0.1:9/bank.zip"}));

    HttpService::sendVersion("1.0.0", "1.0");
    ASSERT_TRUE(pump([&] { return replies.questionUrl != "?"; }));
    EXPECT_EQ(replies.questionUrl, "http://127.0.0.1:9/bank.zip");
    EXPECT_EQ(replies.gameUrl, "");

    EXPECT_EQ(login("player_04", "wrong44"), -1);
    ASSERT_EQ(login("player_04", "secret4"), 1);  // straight in: the role is there
    ASSERT_TRUE(enterHub());
    EXPECT_EQ(RoleInfoManager::getRoleName(), "小刚");
    EXPECT_EQ(RoleInfoManager::getRoleType(), 3);
    EXPECT_EQ(RoleInfoManager::getTili(), tiliLeft);
    EXPECT_EQ(ItemManager::getItemCountByTemplateId("35"), flowers);
    GuanKa* again = TollgateManager::findGuanKaByBigAndSmall(1, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->score, score);
    EXPECT_EQ(again->star, 3);
    EXPECT_EQ(again->money, money);
    EXPECT_TRUE(TollgateManager::hasOpenSmallTollgate(1, 2));

    // One record for both runs, each entry tagged with its run.
    std::vector<int> runs;
    for (const Entry& e : received(LoginRequest::kNumber)) runs.push_back(e.integer("run"));
    // One login in the first run, then a refused and an accepted one in the second.
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 2}));
}

// A random match against the stand-in's bot, read and answered through the game's own message
// classes, so that the two sides' layouts of the duel messages must agree.
TEST_F(StandInServerTest, ARandomDuelAgainstTheBotIsScoredByTheServer) {
    ASSERT_NE(tables()->findSingleAnswerTemplateById("1"), nullptr) << "the pack is built by the pack target";
    ASSERT_NO_FATAL_FAILURE(start());
    server->cue("bot 1 0");
    // The server confirms the cue, and the test waits for it so that the bot is ready before the
    // match is requested.
    ASSERT_FALSE(server->waitFor("BOT on").empty());
    ASSERT_EQ(regist("player_05", "secret5"), 0);
    ASSERT_EQ(login("player_05", "secret5"), 0);
    ASSERT_TRUE(createRoleAndEnter("小芳", 2));

    service->sendMultiFightRequest("");
    // The scene base parks an accepted challenge for the duel screens.
    ASSERT_TRUE(pump([&] { return service->findResponseInStack("GameMultiAnswerNotify") != nullptr; }));
    auto* accepted = dynamic_cast<GameMultiAnswerNotify*>(service->findResponseInStack("GameMultiAnswerNotify"));
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->result, 0);
    EXPECT_EQ(accepted->rivalRoleType, 2);
    EXPECT_FALSE(accepted->rivalName.empty());
    // Copied by value, so the loop does not rely on the parked message while frames run and
    // further messages arrive.
    std::vector<Question2> questions;
    for (Question2* q : accepted->questions) questions.push_back(*q);
    ASSERT_EQ(questions.size(), 10u);
    int expected = 0;
    for (size_t k = 0; k < questions.size(); ++k) {
        const Question2& q = questions[k];
        QuestionTemplate* bank = nullptr;
        for (QuestionTemplate* t : tables()->findAllQuestionTemplate())
            if (t->id == q.questionId)
                bank = t;
        ASSERT_NE(bank, nullptr) << q.questionId;
        ASSERT_FALSE(q.answerOrder.empty());
        EXPECT_LE(q.answerOrder.size(), 4u);
        // The options may be shown in a different order, so the right answer must be among the
        // numbers in answerOrder. Answers are sent as these numbers, not as positions on the
        // screen.
        EXPECT_NE(std::find(q.answerOrder.begin(), q.answerOrder.end(), bank->rightAnswer), q.answerOrder.end());
        // Right at 4 s used (16 left) and wrong in turn; the first answer reports 25 s, past the clock.
        const bool right = k % 2 == 0;
        // Five of the ten answers are right, k = 0, 2, 4, 6 and 8. The first arrives after the
        // clock and earns 40, the other four earn 100 each, so expected ends at 440.
        const int seconds = k == 0 ? 25 : 4;
        // The first argument is 1 with the tenth answer only, which tells the server that this
        // player has finished. A wrong turn is sent as -1, the number used for a time-out.
        service->sendMultiFinishedQuestion(k == 9 ? 1 : 0, q.questionId, right ? bank->rightAnswer : -1,
                                           q.questionType, seconds);
        if (right)
            expected += k == 0 ? 40 : 100;
        // The loop moves in step with the bot: the next answer goes out after the bot's answer to
        // this question has been relayed. Entry k of relayed therefore belongs to question k.
        ASSERT_TRUE(pump([&] { return replies.relayed.size() > k; })) << k;
        EXPECT_EQ(replies.relayed[k].result, 0);
        EXPECT_EQ(replies.relayed[k].questionId, q.questionId);  // the bot is always right
        EXPECT_EQ(replies.relayed[k].answerNo, bank->rightAnswer);
    }
    ASSERT_TRUE(pump([&] { return replies.duelResult != ScreenReplies::kNone; }));
    EXPECT_EQ(replies.duelScore, expected);
    // The player loses: the bot answers all ten correctly, while half of the player's answers are
    // wrong.
    EXPECT_EQ(replies.duelResult, -1);
    EXPECT_GE(replies.duelGold, 0);
    // A duel may bring no rewards, and then the loop checks nothing. Those that come must contain
    // a colon.
    for (const std::string& reward : replies.duelRewards) EXPECT_NE(reward.find(':'), std::string::npos) << reward;
}

TEST_F(StandInServerTest, StopsByItselfWhenIdle) {
    ASSERT_NO_FATAL_FAILURE(start({"--idle", "0.5"}));
    // No frames are pumped, because the client takes no part: the server must stop without a
    // connection. The record is read after the message, when the stop entry is expected to be its
    // last.
    EXPECT_FALSE(server->waitFor("STOPPED idle", 5).empty());
    const std::vector<Entry> entries = record();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().str("event"), "stop");
    EXPECT_EQ(entries.back().str("reason"), "idle");
}

// Two players, one after the other on the game's single link: a search by id, a friend request,
// its agreement, a friends' and a world ranking and a chat line, each read with the game's own
// message classes, so the two sides' layouts are held against each other.
TEST_F(StandInServerTest, FriendsRankingsAndChatReadWithTheGamesMessageClasses) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Makes room for the other player while the server keeps running, so accounts, requests and
    // friendships stay. The cached messages go, or the next player would start with the role and
    // friends of the one before.
    const auto afresh = [this] {
        leaveGame();
        for (const char* key : {"ROLE_INFO", "ItemsInfoNotify", "GuanKaInfoNotify", "FriendListNotify"})
            service->removeResponseFromStack(key);
    };
    ASSERT_EQ(regist("player_06", "secret6"), 0);
    ASSERT_EQ(login("player_06", "secret6"), 0);
    ASSERT_TRUE(createRoleAndEnter("小红", 2));
    // Kept now, because RoleInfoManager describes whoever is logged in and will hold the second
    // player's role after the next login.
    const std::string red = RoleInfoManager::getRoleId();
    afresh();

    ASSERT_EQ(regist("player_05", "secret5"), 0);
    ASSERT_EQ(login("player_05", "secret5"), 0);
    ASSERT_TRUE(createRoleAndEnter("小明", 1));
    const std::string ming = RoleInfoManager::getRoleId();
    service->searchFriendRequest(red);
    ASSERT_TRUE(pump([&] { return replies.searches == 1; }));
    EXPECT_EQ(replies.found, (std::vector<std::string>{red + ":小红"}));
    // This request has no wait of its own. The chat line sent next uses the same connection, and
    // its round trip gives the server time to take the request before afresh() closes the link.
    service->addFriendRequest("小红");

    const int lines = events.count("MSG_UPDATE_EVENT");
    // The text contains markup in braces, which must come back unchanged, so the check below
    // compares the raw content and not what a screen would draw.
    service->sendMsgRequest(0, "{rw:1,2}你好", "");
    ASSERT_TRUE(pump([&] { return events.count("MSG_UPDATE_EVENT") > lines; }));
    ChatInfo* line = ChatManager::shareChatManager()->getLastChatInfo();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->content, "{rw:1,2}你好");
    EXPECT_EQ(line->senderId, ming);
    EXPECT_EQ(line->senderName, "小明");
    EXPECT_EQ(line->senderType, 1);
    afresh();

    // Code 1, since this account got its role earlier in the test; it goes to the hub without
    // registering again.
    ASSERT_EQ(login("player_06", "secret6"), 1);
    ASSERT_TRUE(enterHub());
    service->sendApplyListRequest();
    ASSERT_TRUE(pump([&] { return replies.applyLists == 1; }));
    EXPECT_EQ(replies.applicants, (std::vector<std::string>{ming + ":小明"}));
    const int changes = events.count("FRIEND_CHANGED_EVENT");
    service->agreeFriendRequest(ming);
    // The reply and the change of the friend list are separate messages, dispatched in different
    // frames, so the wait asks for both.
    ASSERT_TRUE(pump([&] { return replies.agreements == 1 && events.count("FRIEND_CHANGED_EVENT") > changes; }));
    // The hub's whole list came first, so the friend arrives as a change.
    EXPECT_EQ(answersTo(AgreeFriendRequest::kNumber),
              (std::vector<int>{AgreeFriendResponse::kNumber, FriendChangedNotify::kNumber}));

    // The ranking request also brings a new whole friend list. Its event is waited for so that the
    // cached list read below is the new one and not the list from entering the hub, which was sent
    // before the agreement.
    const int lists = events.count("FRIEND_LIST_EVENT");
    service->rankingRequest(4, 1, 0, 0, 0, 100);
    ASSERT_TRUE(pump([&] { return replies.rankings == 1 && events.count("FRIEND_LIST_EVENT") > lists; }));
    EXPECT_EQ(replies.ranking.kind, 4);
    // The friends' ranking holds the player as well as the single friend, hence two names. The
    // friend list checked below leaves the player out.
    EXPECT_EQ(replies.ranking.names.size(), 2u);
    EXPECT_GE(replies.ranking.myRank, 1);
    auto* friends = dynamic_cast<FriendListNotify*>(service->findResponseInStack("FriendListNotify"));
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(ScreenReplies::people(friends->friends), (std::vector<std::string>{ming + ":小明"}));

    service->rankingRequest(3, 0, 0, 0, 0, 100);
    ASSERT_TRUE(pump([&] { return replies.rankings == 2; }));
    EXPECT_EQ(replies.ranking.kind, 3);
    // Equal answer scores: the lower role id first, and the own place counted the same way.
    EXPECT_EQ(replies.ranking.names, (std::vector<std::string>{"小红", "小明"}));
    // Neither player has finished a game, so their scores are equal. 小红 got her role first and has
    // the lower id, which puts her, the player now logged in, in place 1.
    EXPECT_EQ(replies.ranking.myRank, 1);
}
