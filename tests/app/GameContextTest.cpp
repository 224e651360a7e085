/*
 * Checks that GameContext::renew() ends one game and starts the next with nothing carried over. A
 * table of state changes is applied row by row through the share accessors, and each change must
 * be visible before a renew and gone after it. The other tests look at the handover itself: which
 * objects the accessors give, which bus a dying scene node reaches, and where a late HTTP reply
 * ends up. The fixture renews before and after each test, so tests do not pass state to each other
 * through the context.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/EventManager.h"
#include "app/GameContext.h"
#include "app/GameInfo.h"
#include "app/MainScene.h"
#include "data/DateTemplate.h"
#include "data/QuestionTemplate.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "gameComponet/ui/layer/QueueLayer.h"
#include "gameComponet/ui/layer/QueueLayerManager.h"
#include "net/messages/SessionMessages.h"
#include "scenes/QuestionManager.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace {

class Probe : public engine::Ref {
public:
    void onEvent(engine::Ref*) { ++calls; }
    int calls = 0;
};

class ProbePopup : public QueueLayer {};

const char* const kProbeEvent = "context_probe_event";

// One thing a game may hold, how a test leaves it behind, and whether a game holds it.
struct Leftover {
    const char* what;
    std::function<void(Probe*)> leave;
    // Asked once after leave and again after a renew, so it goes through the share accessor each
    // time instead of keeping a pointer into a game that has ended.
    std::function<bool()> held;
};

// The rows are built at the first call and shared afterwards. Their lambdas capture nothing, so
// they stay valid across games.
const std::vector<Leftover>& leftovers() {
    static const std::vector<Leftover> rows = {
        {"a question bank",
         [](Probe*) {
             auto* row = new QuestionTemplate();
             row->id = "q1";
             row->rightAnswer = 1;
             DateTemplate::shareDateTemplate()->pushIExcelBean("QuestionTemplate", row);
         },
         [] { return QuestionManager::shareQuestionManager()->getQuestionCount() > 0; }},
        {"a cached reply",
         [](Probe*) { Service::shareService()->pushResponseToStack("ROLE_INFO", new LoginResponse()); },
         [] { return Service::shareService()->findResponseInStack("ROLE_INFO") != nullptr; }},
        {"a registered listener",
         [](Probe* probe) {
             EventManager::shareEventManager()->registerEvent(kProbeEvent, probe,
                                                              ENGINE_CALLFUNC_O(Probe::onEvent));
         },
         [] { return EventManager::shareEventManager()->listenerCount(kProbeEvent) > 0; }},
        {"a queued popup",
         [](Probe*) {
             auto* popup = new ProbePopup();
             QueueLayerManager::shareQueueLayerManager()->pushQueue(popup);
             // Gives up the reference taken by new, which leaves this row with no claim on the
             // popup.
             popup->release();
         },
         [] { return QueueLayerManager::shareQueueLayerManager()->waitingCount() > 0; }},
        {"the login state",
         [](Probe*) {
             GameInfo* info = GameInfo::shareGameInfo();
             info->loginState = LOGIN_STATE_IN_GAME;
             info->account = "player1";
         },
         [] {
             GameInfo* info = GameInfo::shareGameInfo();
             // Either half counts as held, so a renew that resets the state but keeps the account
             // still fails the row.
             return info->loginState != LOGIN_STATE_NONE || !info->account.empty();
         }},
        {"a server address",
         [](Probe*) { HttpService::setBaseUrl("http://127.0.0.1:9"); },
         [] { return HttpService::getBaseUrl() != HttpServiceSettings().baseUrl; }},
    };
    return rows;
}

class GameContextTest : public ::testing::Test {
protected:
    void SetUp() override { GameContext::renew(); }
    void TearDown() override {
        // The renew comes first, while probe is still alive, because the ending game's bus may
        // hold a registration that names it.
        GameContext::renew();
        engine::AutoreleasePool::getInstance()->clear();
        probe->release();
    }
    Probe* probe = new Probe();
};

TEST_F(GameContextTest, AFreshContextForgetsWhatTheLastOneHeld) {
    for (const Leftover& row : leftovers()) {
        SCOPED_TRACE(row.what);
        GameContext::renew();
        row.leave(probe);
        // Without this check a leave that had no effect would let the second held() pass for the
        // wrong reason.
        ASSERT_TRUE(row.held()) << "the game did not take it";
        GameContext::renew();
        EXPECT_FALSE(row.held()) << "still there in the next game";
    }
}

TEST_F(GameContextTest, AccessorsAnswerFromTheCurrentContextAndItsStartRegistrationsAreMadeOnce) {
    // The second round shows what one round cannot: registrations piling up to 2, or an accessor
    // still answering with the first game's object.
    for (int game = 0; game < 2; ++game) {
        GameContext& context = GameContext::renew();
        EXPECT_EQ(GameInfo::shareGameInfo(), context.gameInfo());
        EXPECT_EQ(EventManager::shareEventManager(), context.eventManager());
        EXPECT_EQ(Service::shareService(), context.service());
        // The members made at start listen on their own game's bus, once each.
        EXPECT_EQ(context.eventManager()->listenerCount("touch_end_event"), 1u) << game;
        EXPECT_EQ(context.eventManager()->listenerCount("get_font_width_event"), 1u) << game;
        // Asked without calling shareQuestionManager(), since using the bank could create the very
        // member whose absence is checked.
        EXPECT_FALSE(context.has_questionManager()) << "the bank is read at its first use";
    }
}

// A node that listens on the bus while it lives, and notes what it found when it went.
class Listening : public engine::Node {
public:
    explicit Listening(std::function<void(EventManager*)> onGone) : onGone(std::move(onGone)) {
        EventManager::shareEventManager()->registerEvent(kProbeEvent, this, ENGINE_CALLFUNC_O(Listening::onEvent));
    }
    ~Listening() override {
        // The bus is looked up again, not remembered from the constructor, because the test wants
        // to know which one the accessor gives while a game is ending. Unregistering before onGone
        // lets the callback count what is left.
        EventManager* bus = EventManager::shareEventManager();
        bus->unregisterEvent(this);
        onGone(bus);
    }
    void onEvent(engine::Ref*) {}
    std::function<void(EventManager*)> onGone;
};

TEST_F(GameContextTest, NodesOfAnEndingGameWithdrawFromItsOwnBusBeforeTheBusGoes) {
    EventManager* oldBus = EventManager::shareEventManager();
    bool gone = false;
    EventManager* seen = nullptr;
    // Starts away from 0, so the later comparison with 0 passes only if the callback has written
    // it.
    std::size_t leftOnBus = 99;
    auto* node = new Listening([&](EventManager* bus) {
        gone = true;
        seen = bus;
        leftOnBus = bus->listenerCount(kProbeEvent);
    });
    MainScene::shareMainScene()->addChild(node);
    node->release();

    GameContext::renew();
    ASSERT_TRUE(gone) << "the root layer's children went with their game";
    // oldBus belongs to the ended game by now, so its address is compared but not dereferenced.
    EXPECT_EQ(seen, oldBus) << "withdrew from the next game's bus, or from a freed one";
    EXPECT_EQ(leftOnBus, 0u);
    EXPECT_EQ(EventManager::shareEventManager()->listenerCount(kProbeEvent), 0u);
}

class ErrorCounter : public engine::Ref {
public:
    void onError(engine::Ref*) { ++errors; }
    int errors = 0;
};

TEST_F(GameContextTest, AnHttpReplyOfAnEndedGameReachesNoListenerOfTheNextGame) {
    engine::GLThreadQueue::shared()->markGLThread();
    // Nothing listens on port 1: each request fails at once, in the order it was sent.
    HttpService::setBaseUrl("http://127.0.0.1:1");
    HttpService::sendGetConfig();

    GameContext::renew();
    auto* counter = new ErrorCounter();
    EventManager::shareEventManager()->registerEvent("HTTP_ERROR_EVENT", counter,
                                                     ENGINE_CALLFUNC_O(ErrorCounter::onError));
    // The address is part of what a renew forgets, so it has to be set again for the new game.
    HttpService::setBaseUrl("http://127.0.0.1:1");
    HttpService::sendGetConfig();
    // The client runs one request after the other: once this game's reply is in, the ended
    // game's reply has been delivered before it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (counter->errors == 0 && std::chrono::steady_clock::now() < until) {
        engine::GLThreadQueue::shared()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Picks up anything queued since the last drain: a second error report would raise the count
    // to 2 and fail the check.
    engine::GLThreadQueue::shared()->drain();
    EXPECT_EQ(counter->errors, 1) << "only this game's own failed request";
    EventManager::shareEventManager()->unregisterEvent(counter);
    counter->release();
}

}  // namespace
