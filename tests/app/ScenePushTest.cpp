/*
 * Drives server pushes, replies and HTTP answers through Service to the screen that is showing,
 * then checks what is left behind: responses parked in the service's stack, state in GameInfo,
 * events fired through EventManager, and the current screen in SceneManager. Each test starts from
 * a tower screen set up by the fixture and sends bodies with push, while an EventJournal turns the
 * resulting events into comparable lines. A scene switch asked for by a message is only pending
 * until finishSceneSwitch runs. Clearing the autorelease pool matters throughout, because it drops
 * the temporary references that would keep old screens alive.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FreshGame.h"
#include "app/EventManager.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/KPEventObj.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefArray.h"
#include "engine/scene/Director.h"
#include "net/Head.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/ItemManager.h"
#include "service/Service.h"

namespace {

// Records every fire of the names it listens to, in order, as "NAME|value|type".
class EventJournal {
public:
    explicit EventJournal(std::vector<std::string> names) {
        for (const std::string& name : names) {
            // A callback receives only the payload, not the name of the event, so each name gets a
            // probe that knows its own. All probes write to the one list, which keeps the order
            // across names.
            auto* probe = new Probe(name, &lines);
            probes.push_back(probe);
            EventManager::shareEventManager()->registerEvent(name, probe, ENGINE_CALLFUNC_O(Probe::onEvent));
        }
    }
    // Each probe is unregistered before the journal gives up the reference it got from new;
    // otherwise EventManager could call a probe that is gone, or one whose list has been
    // destroyed.
    ~EventJournal() {
        for (Probe* probe : probes) {
            EventManager::shareEventManager()->unregisterEvent(probe);
            probe->release();
        }
    }
    std::vector<std::string> lines;
    std::vector<KPEventObj*> lastPayloads;

private:
    class Probe : public engine::Ref {
    public:
        Probe(std::string n, std::vector<std::string>* l) : name(std::move(n)), lines(l) {}
        // The payload must be a KPEventObj and not null, since it is cast without a check. Texts
        // and then ints follow the type, so an empty value, type 0, texts r7 and 小明 and ints 2 and
        // 9 give "NAME||0|r7|小明|2|9".
        void onEvent(engine::Ref* object) {
            auto* p = static_cast<KPEventObj*>(object);
            std::string line = name + "|" + p->value + "|" + std::to_string(p->type);
            for (const std::string& t : p->texts) line += "|" + t;
            for (int i : p->ints) line += "|" + std::to_string(i);
            lines->push_back(line);
        }
        std::string name;
        std::vector<std::string>* lines;
    };
    std::vector<Probe*> probes;
};

// Makes a test screen as the screen table makes one: initialised with the id, autoreleased.
template <class Screen>
GameScene* createScreen(int sceneId, std::vector<std::string>* seen) {
    // The screen keeps only a pointer to the caller's list, which therefore has to outlive it. A
    // screen whose initialisation fails is not in the pool yet, so it is deleted directly; a
    // successful one lives past the next pool clear only if something has retained it.
    auto* scene = new Screen(seen);
    if (!scene->initScene(sceneId)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// A screen with replies of its own: it calls the base handler first with every message.
class OwnRepliesScene : public GameScene {
public:
    explicit OwnRepliesScene(std::vector<std::string>* s) : seen(s) {}
    bool initScene(int id) override {
        if (!GameScene::initScene(id))
            return false;
        // Registers for a message in addition to those of the base class; its replies arrive in
        // the same responseCallBack.
        Service::shareService()->regiseterResponse(LoginResponse::kNumber, this, true);
        return true;
    }
    void responseCallBack(Head* head, IMsgBody* body) override {
        // For a scene push this call asks for the switch that removes this screen, yet the next
        // line still reads its members. The object must therefore stay alive until the handler
        // returns.
        GameScene::responseCallBack(head, body);
        seen->push_back(std::to_string(sceneId) + ":" + std::to_string(head->msgNumber));
    }

private:
    std::vector<std::string>* seen;
};

// A screen with pushes of its own in its own table.
class OwnTableScene : public GameScene {
public:
    explicit OwnTableScene(std::vector<std::string>* s) : seen(s) {}
    bool initScene(int id) override {
        if (!GameScene::initScene(id))
            return false;
        listenFor<LoginResponse>([this](LoginResponse& reply) { seen->push_back("login " + reply.text); });
        // Also handled by every screen: this one runs after the shared handling.
        listenFor<RoleInfoNotify>([this](RoleInfoNotify& notify) {
            // Compares addresses, so it is true only if the shared handler has already parked this
            // very message rather than an earlier one.
            const bool parked = Service::shareService()->findResponseInStack("ROLE_INFO") == &notify;
            seen->push_back(parked ? "role, already parked" : "role, not parked yet");
        });
        return true;
    }

private:
    std::vector<std::string>* seen;
};

class ScenePushTest : public FreshGameTest {
protected:
    // The base SetUp comes first, then the director is reset and given a running scene, and only
    // then is the tower screen put in place through the manager. The tests rely on that screen as
    // the listener for their pushes.
    void SetUp() override {
        FreshGameTest::SetUp();
        director = engine::Director::getInstance();
        director->reset();
        director->runWithScene(MainScene::scene());
        manager = SceneManager::shareSceneManager();
        manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_MAIN_TOWER);
        ASSERT_NE(manager->getCurrentGameScene(), nullptr);
        // As in a running game, the screens are held by the scene graph alone.
        engine::AutoreleasePool::getInstance()->clear();
    }
    // Completes a switch the test may have left pending, then pops the pushed screens until the
    // stack is empty and removes the current one, all before the director is reset.
    void TearDown() override {
        finishSceneSwitch();
        while (manager->getSceneStackSize() > 0) manager->changeScene(SCENE_CHANGE_POP, 0);
        manager->removeCurrentScene();
        // A test's factory captures a local list by reference, and that list is gone once the test
        // body has returned, so the factory must not stay behind for the next test.
        manager->setSceneFactory(nullptr);
        director->reset();
    }
    // Dispatches like the socket layer does, under the body's number: the service owns and
    // deletes both afterwards.
    template <class Body>
    void push(Body* body) {
        // Body is deduced from the static type of the pointer, so pass a pointer to the concrete
        // message; one to IMsgBody would not lead to the right kNumber.
        Service::shareService()->excute(new Head(0, Body::kNumber, 1, 0), body);
    }

    engine::Director* director = nullptr;
    SceneManager* manager = nullptr;
};

TEST_F(ScenePushTest, RolePushReplacesTheCachedRoleAndAnnouncesIt) {
    EventJournal journal({"ROLE_INFO_EVENT"});
    auto* first = new RoleInfoNotify();
    auto* second = new RoleInfoNotify();
    second->roleInfo.reset(new RoleInfo());
    second->roleInfo->roleName = "second";
    push(first);
    push(second);
    // Only the address is compared, and first is not touched again once second has taken its
    // place.
    EXPECT_EQ(Service::shareService()->findResponseInStack("ROLE_INFO"), second);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"ROLE_INFO_EVENT||0", "ROLE_INFO_EVENT||0"}));
}

TEST_F(ScenePushTest, ARepeatedRoleQueryKeepsTheLaterAnswer) {
    auto* first = new RoleInfoQueryResponse();
    auto* second = new RoleInfoQueryResponse();
    push(first);
    push(second);
    // The answer is parked under a key that differs from its type's name, so a lookup by
    // "RoleInfoQueryResponse" is not what this checks.
    EXPECT_EQ(Service::shareService()->findResponseInStack("GetFriendInfoResponse"), second);
}

TEST_F(ScenePushTest, ScenePushSwitchesAndMarksAKickBackToLogin) {
    struct Case {
        int sceneId;
        bool switches;
        uint8_t kickedOut;
    };
    // The model select screen is an ordinary switch, the login screen also sets kickedOut, and id
    // 5 leads to no switch at all.
    for (Case c : {Case{SCENE_MODEL_SELECT, true, 0}, Case{SCENE_LOGIN, true, 1}, Case{5, false, 0}}) {
        SCOPED_TRACE(c.sceneId);
        // Set back on every pass, or the 1 left by the login case would spoil the case after it.
        GameInfo::shareGameInfo()->kickedOut = 0;
        auto* notify = new EnterMapNotify();
        notify->sceneId = c.sceneId;
        push(notify);
        // Dispatch is held from the moment the push asks for a switch until finishSceneSwitch
        // completes it. The call below also has to return true for id 5, where nothing is pending.
        EXPECT_EQ(manager->isDispatchHeld(), c.switches);
        EXPECT_EQ(GameInfo::shareGameInfo()->kickedOut, c.kickedOut);
        ASSERT_TRUE(finishSceneSwitch());
        ASSERT_NE(manager->getCurrentGameScene(), nullptr);
        if (c.switches) {
            EXPECT_EQ(manager->getCurrentGameScene()->getSceneID(), c.sceneId);
        }
        EXPECT_FALSE(manager->isDispatchHeld());
    }
}

TEST_F(ScenePushTest, TheTeacherCommentHandlesNoPushWhileItShows) {
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_COMMENT);
    // Lets go of the tower screen, whose listeners would otherwise still be counted below.
    engine::AutoreleasePool::getInstance()->clear();
    ASSERT_NE(manager->getCurrentGameScene(), nullptr);
    ASSERT_EQ(manager->getCurrentGameScene()->getSceneID(), SCENE_COMMENT);
    EXPECT_EQ(Service::shareService()->listenerCount(EnterMapNotify::kNumber), 0u);

    auto* enter = new EnterMapNotify();
    enter->sceneId = SCENE_MODEL_SELECT;
    // Neither push has a listener, so no switch starts and no role is parked.
    push(enter);
    auto* role = new RoleInfoNotify();
    push(role);
    EXPECT_FALSE(manager->isDispatchHeld());
    finishSceneSwitch();
    ASSERT_NE(manager->getCurrentGameScene(), nullptr);
    EXPECT_EQ(manager->getCurrentGameScene()->getSceneID(), SCENE_COMMENT);
    EXPECT_EQ(Service::shareService()->findResponseInStack("ROLE_INFO"), nullptr);
}

TEST_F(ScenePushTest, GameStatePushKeepsOneRecordPerState) {
    auto state = [&](int id, int value) {
        auto* notify = new GameStateNotify();
        notify->stateId = id;
        notify->stateValue = value;
        push(notify);
    };
    // The second push for state 4 overwrites the value in the existing record: 1 becomes 3, the
    // list stays at two records, and state 4 keeps its first place.
    state(4, 1);
    state(9, 2);
    state(4, 3);
    engine::RefArray* list = GameInfo::shareGameInfo()->gameStateList;
    ASSERT_EQ(list->count(), 2u);
    auto* firstRecord = static_cast<KPEventObj*>(list->objectAtIndex(0));
    EXPECT_EQ(firstRecord->type, 4);
    EXPECT_EQ(firstRecord->intValue, 3);
    EXPECT_EQ(static_cast<KPEventObj*>(list->objectAtIndex(1))->intValue, 2);
}

TEST_F(ScenePushTest, ItemChangesApplyInListOrderThenOneFlush) {
    auto* bag = new ItemsInfoNotify();
    auto* kept = new ItemInfo();
    kept->templateId = "35";
    kept->count = 2;
    kept->slot = 1;
    bag->items.push_back(kept);
    // The bag has to be parked before the changes are pushed, as they are applied to it.
    push(bag);
    ASSERT_EQ(Service::shareService()->findResponseInStack("ItemsInfoNotify"), bag);

    // Created after the bag push, so the journal holds only what the change message fires.
    EventJournal journal({"ITEM_INFO_FLUSH_EVENT"});
    auto* change = new ItemChangeNotify();
    // Every entry is added to the one message, which is pushed once with all of them.
    auto operate = [&](int kind, const char* id, int count, int slot) {
        auto* op = new ItemOperate();
        op->operateType = kind;
        op->itemInfo.reset(new ItemInfo());
        op->itemInfo->templateId = id;
        op->itemInfo->count = count;
        op->itemInfo->slot = slot;
        change->operates.push_back(op);
    };
    operate(1, "36", 1, 2);                         // add
    operate(3, "36", 5, 2);                         // update the one just added
    operate(2, "35", 0, 1);                         // delete
    change->operates.push_back(new ItemOperate());  // no item: skipped
    // Trace: the bag starts with two of 35; 36 is added with count 1, then set to 5, then 35 is
    // removed. The update replaces the count, as adding would give 6, and it can find 36 only if
    // the entries run in list order.
    push(change);

    std::vector<ItemInfo*> items = ItemManager::getAllItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->templateId, "36");
    EXPECT_EQ(items[0]->count, 5);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"ITEM_INFO_FLUSH_EVENT||0"}));
}

// One journal covers all six pushes, so the expected list checks the order of the events across
// messages as well as their contents.
TEST_F(ScenePushTest, MessagesToThePlayer) {
    EventJournal journal({"TIP_INFO_EVENT", "load_close", "USE_ITEM_EVENT", "TILI_EVENT"});
    auto* error = new ErrorNotify();
    error->code = 1;
    error->text = "服务器维护";
    push(error);
    auto* used = new UseItemResponse();
    used->result = 0;
    used->templateId = "37";
    push(used);
    // The item id travels only with result 0. Results -1 and 3 fire the event with an empty value,
    // and -1 shows the shortage tip before it.
    auto* short_ = new UseItemResponse();
    short_->result = -1;
    short_->templateId = "37";
    push(short_);
    auto* other = new UseItemResponse();
    other->result = 3;
    push(other);
    auto* paid = new PayInfoNotify();
    push(paid);
    auto* tili = new PhysicalQueryResponse();
    tili->tili = 12;
    // The event carries the seconds as its type, hence "TILI_EVENT||300"; the 12 does not appear
    // in the journal line.
    tili->tiliSeconds = 300;
    push(tili);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"TIP_INFO_EVENT|服务器维护|1", "load_close||0", "USE_ITEM_EVENT|37|0",
                                        "TIP_INFO_EVENT|数量不足|0", "USE_ITEM_EVENT||0", "USE_ITEM_EVENT||0",
                                        "TIP_INFO_EVENT|交易成功|0", "load_close||0", "TILI_EVENT||300"}));
}

TEST_F(ScenePushTest, ChallengePushesAndAnswers) {
    EventJournal journal({"SOME_ONE_FIGHT_CLOSE_EVENT", "SOME_ONE_FIGHT_EVENT", "TIP_INFO_EVENT",
                          "FIGHTER_REJECT_EVENT", "FIGHTER_ACCEPT_EVENT", "ONLINE_REMOVE_TIP_EVENT",
                          "load_close"});
    // The id and name travel as texts, the role type and param as ints, in that order. An event
    // that closes an earlier challenge prompt comes before the one with the new challenge.
    auto* challenge = new GameMultiNotify();
    challenge->challengerRoleId = "r7";
    challenge->challengerName = "小明";
    challenge->challengerRoleType = 2;
    challenge->param = 9;
    push(challenge);

    auto* refused = new GameMultiAnswerNotify();
    // The result reappears as the type of ONLINE_REMOVE_TIP_EVENT, -1 here and 0 for the
    // acceptance, while only the refusal fires a tip and FIGHTER_REJECT_EVENT.
    refused->result = -1;
    refused->rivalName = "小红";
    push(refused);
    EXPECT_EQ(GameInfo::shareGameInfo()->challengeAccepted, 0);

    auto* accepted = new GameMultiAnswerNotify();
    accepted->result = 0;
    accepted->rivalName = "小刚";
    accepted->rivalRoleType = 3;
    push(accepted);
    EXPECT_EQ(GameInfo::shareGameInfo()->challengeAccepted, 1);
    // The accepted answer stays parked, so it can still be looked up after the dispatch has ended.
    EXPECT_EQ(Service::shareService()->findResponseInStack("GameMultiAnswerNotify"), accepted);

    EXPECT_EQ(
        journal.lines,
        (std::vector<std::string>{
            "SOME_ONE_FIGHT_CLOSE_EVENT||0", "SOME_ONE_FIGHT_EVENT||0|r7|小明|2|9",
            "TIP_INFO_EVENT|[小红]拒绝挑战请求!|0", "FIGHTER_REJECT_EVENT||0", "ONLINE_REMOVE_TIP_EVENT||-1",
            "load_close||0", "ONLINE_REMOVE_TIP_EVENT||0", "load_close||0"}));
    // The screen's listener ran first and put up the versus overlay, which from then on is the
    // only listener of the acceptance: the journal no longer hears it.
    EXPECT_EQ(EventManager::shareEventManager()->listenerCount("FIGHTER_ACCEPT_EVENT"), 1u);
    EXPECT_NE(manager->getCurrentGameScene()->getChallengeOverlay(), nullptr);
}

// Every screen, the pushed one too, hears the shop list: it is parked once and never freed
// while cached.
TEST_F(ScenePushTest, ShopListIsParkedOnceForAllScreensAndReplacedByTheNext) {
    // A push keeps the tower screen on the stack with its listeners, so two screens receive each
    // of the answers below.
    manager->changeScene(SCENE_CHANGE_PUSH, SCENE_ONLINE_ANSWER);
    ASSERT_EQ(manager->getSceneStackSize(), 1u);
    Service* service = Service::shareService();
    auto* first = new HttpResponseObject();
    service->excuteHttp(HttpService::TAG_SHOP_LIST, first);
    EXPECT_EQ(service->findHttpResponseInStack("ShopResponse"), first);
    auto* second = new HttpResponseObject();
    service->excuteHttp(HttpService::TAG_SHOP_LIST, second);
    EXPECT_EQ(service->findHttpResponseInStack("ShopResponse"), second);
    // A null answer leaves the cached list as it was instead of clearing it.
    service->excuteHttp(HttpService::TAG_SHOP_LIST, nullptr);
    EXPECT_EQ(service->findHttpResponseInStack("ShopResponse"), second);
}

TEST_F(ScenePushTest, AScreenWithdrawsItsListenersWhenItGoes) {
    Service* service = Service::shareService();
    // Taken as a starting value rather than a fixed number; what counts is that exactly one
    // listener goes with the screen.
    std::size_t withScreen = service->listenerCount(RoleInfoNotify::kNumber);
    EXPECT_GE(withScreen, 1u);
    manager->removeCurrentScene();
    // Drops the references still waiting in the pool, so that the screen is really gone before the
    // listeners are counted.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(service->listenerCount(RoleInfoNotify::kNumber), withScreen - 1);
    push(new RoleInfoNotify());  // heard by nobody, deleted by the service
    EXPECT_EQ(service->findResponseInStack("ROLE_INFO"), nullptr);
}

TEST_F(ScenePushTest, AScreenWithRepliesOfItsOwnKeepsTheBaseHandlingAndOutlivesItsOwnSwitch) {
    std::vector<std::string> seen;
    // The factory applies to screens made from here on, so it has to be set before changeScene;
    // the tower screen was made without it.
    manager->setSceneFactory(
        [&seen](int id) -> GameScene* { return createScreen<OwnRepliesScene>(id, &seen); });
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_MODEL_SELECT);
    // Leaves the scene graph as the only holder of the screen, so the scene push below really
    // tests that the screen outlives its own removal.
    engine::AutoreleasePool::getInstance()->clear();

    auto* role = new RoleInfoNotify();
    push(role);
    EXPECT_EQ(Service::shareService()->findResponseInStack("ROLE_INFO"), role);
    push(new LoginResponse());
    // The scene push removes this very screen from inside its handler, which goes on after.
    auto* enter = new EnterMapNotify();
    enter->sceneId = SCENE_LOGIN;
    push(enter);
    // 21 is the id the screen was created with. The third entry shows that it could still be read
    // after the base handler had asked for the switch.
    auto heard = [](int number) { return "21:" + std::to_string(number); };
    EXPECT_EQ(seen, (std::vector<std::string>{heard(RoleInfoNotify::kNumber), heard(LoginResponse::kNumber),
                                              heard(EnterMapNotify::kNumber)}));
    // Finished only after the list has been checked, because the factory makes the login screen an
    // OwnRepliesScene too, writing to the same list.
    ASSERT_TRUE(finishSceneSwitch());
    ASSERT_NE(manager->getCurrentGameScene(), nullptr);
    EXPECT_EQ(manager->getCurrentGameScene()->getSceneID(), SCENE_LOGIN);
}

}  // namespace

TEST_F(ScenePushTest, AScreensOwnHandlersRunAfterTheSharedOnesAndGoWithTheScreen) {
    std::vector<std::string> seen;
    manager->setSceneFactory(
        [&seen](int id) -> GameScene* { return createScreen<OwnTableScene>(id, &seen); });
    manager->changeScene(SCENE_CHANGE_REPLACE, SCENE_MODEL_SELECT);
    engine::AutoreleasePool::getInstance()->clear();
    Service* service = Service::shareService();
    EXPECT_EQ(service->listenerCount(LoginResponse::kNumber), 1u);
    EXPECT_EQ(service->listenerCount(RoleInfoNotify::kNumber), 1u);  // registered once for both tables

    auto* login = new LoginResponse();
    login->text = "ok";
    push(login);
    push(new RoleInfoNotify());
    push(new ErrorNotify());  // shared only
    // The login reply reaches only the screen's own handler, and the error push adds no line
    // because the screen's own table has no entry for it.
    EXPECT_EQ(seen, (std::vector<std::string>{"login ok", "role, already parked"}));

    manager->removeCurrentScene();
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(service->listenerCount(LoginResponse::kNumber), 0u);
    // With the screen gone, its handler, which captured the screen's this pointer, must not run
    // again, so the list stays at two entries.
    push(new LoginResponse());
    EXPECT_EQ(seen.size(), 2u);
}
