/*
 * Tests both directions of the bridge between the game and the Java side, and the launch through
 * the native entry points. JavaSide installs itself as the bridge's host handler and records the
 * events the game sends; gameNativeFireEvent brings events back, at once on the GL thread and
 * through GLThreadQueue from another. Some tests fill shared objects such as Service and GameInfo
 * and clear them again at their end.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "FreshGame.h"
#include "app/DeviceInfo.h"
#include "app/EventManager.h"
#include "app/FontTool.h"
#include "app/GameApp.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/KPEventObj.h"
#include "app/MainScene.h"
#include "app/MyPay.h"
#include "app/NativeEntry.h"
#include "app/SceneManager.h"
#include "app/WebViewLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "engine/scheduler/Scheduler.h"
#include "gameComponet/resourceManager/ReleaseResourceStack.h"
#include "net/messages/RoleItemMessages.h"
#include "service/HttpResponseObject.h"
#include "service/Service.h"

namespace {

// The bridge and the launch each start from a fresh game.
class JavaBridge : public FreshGameTest {};
class Launch : public FreshGameTest {};

struct SentEvent {
    std::string name;
    int type;
    std::string value;
};

// Stands in for the Java side: records what the library sends and may answer.
class JavaSide {
public:
    // Makes the test's own thread the GL thread, so that events fired from it are delivered inside
    // the call and need no drain.
    JavaSide() {
        engine::GLThreadQueue::shared()->markGLThread();
        engine::JavaBridge::shared()->setHostHandler(
            [this](const std::string& name, int type, const std::string& value) {
                sent.push_back({name, type, value});
                // Answering from within the handler brings the width to the game before its
                // request returns. 0 is a real answer; only a negative width stays silent.
                if (name == "get_font_width_event" && answerWidth >= 0)
                    gameNativeFireEvent("get_font_width_event", "", answerWidth, 0);
            });
    }
    // The handler holds this object's address, so it must be gone before the object is.
    ~JavaSide() { engine::JavaBridge::shared()->setHostHandler(nullptr); }
    std::vector<SentEvent> sent;
    int answerWidth = -1;  // -1: no answer
};

// Writes each event down as one line with the thread it came in on: value "first" with types 1 and
// 2 gives "first|1|2|gl" on the GL thread. The cast is unchecked, so it may be registered only for
// events that carry a KPEventObj.
class Heard : public engine::Ref {
public:
    void onEvent(engine::Ref* object) {
        auto* p = static_cast<KPEventObj*>(object);
        lines.push_back(p->value + "|" + std::to_string(p->type) + "|" + std::to_string(p->type2) +
                        (engine::GLThreadQueue::shared()->isGLThread() ? "|gl" : "|other"));
    }
    std::vector<std::string> lines;
};

TEST_F(JavaBridge, FontWidthIsAnsweredInsideTheRequest) {
    JavaSide java;
    FontTool* fonts = FontTool::shareFontTool();
    java.answerWidth = 42;
    engine::Size size = fonts->getFontSize("abc", "Helvetica-Bold", 12);
    ASSERT_FALSE(java.sent.empty());
    EXPECT_EQ(java.sent.back().name, "get_font_width_event");
    EXPECT_EQ(java.sent.back().value, "abc,Helvetica-Bold,12");
    EXPECT_EQ(java.sent.back().type, 0);
    EXPECT_EQ(size.width, 42.f);
    EXPECT_EQ(size.height, 0.f);

    // With no answer the width of the last one is still there, so another text gets 42 as well.
    // The answer of 0 below then replaces it.
    java.answerWidth = -1;
    EXPECT_EQ(fonts->getFontSize("longer text", "Helvetica-Bold", 30).width, 42.f);
    java.answerWidth = 0;
    EXPECT_EQ(fonts->getFontSize("", "Helvetica-Bold", 30).width, 0.f);
}

TEST_F(JavaBridge, EventsFromAnotherThreadArriveOnTheGLThreadInOrder) {
    JavaSide java;
    // Anything already queued is delivered before the listener exists, so it cannot mix with the
    // two events below.
    engine::GLThreadQueue::shared()->drain();
    auto* heard = new Heard();
    EventManager::shareEventManager()->registerEvent("get_device_id_event", heard,
                                                     ENGINE_CALLFUNC_O(Heard::onEvent));
    std::thread javaThread([] {
        gameNativeFireEvent("get_device_id_event", "first", 1, 2);
        gameNativeFireEvent("get_device_id_event", "second", 3, 4);
    });
    // Joining makes sure both events have been fired; the listener has still heard nothing, as
    // they wait for the drain.
    javaThread.join();
    EXPECT_TRUE(heard->lines.empty());
    engine::GLThreadQueue::shared()->drain();
    EXPECT_EQ(heard->lines, (std::vector<std::string>{"first|1|2|gl", "second|3|4|gl"}));
    // Fired on the GL thread, it arrives without a drain.
    gameNativeFireEvent("get_device_id_event", "at once", 0, 0);
    EXPECT_EQ(heard->lines.back(), "at once|0|0|gl");
    EventManager::shareEventManager()->unregisterEvent(heard);
    heard->release();
}

TEST_F(JavaBridge, DeviceIdRequestIsAnEmptyEvent) {
    JavaSide java;
    DeviceInfo::shareDeviceInfo()->getDeviceId();
    // Only the request goes out here; the id comes back as an event of another name,
    // get_device_id_event.
    ASSERT_EQ(java.sent.size(), 1u);
    EXPECT_EQ(java.sent[0].name, "get_android_id_event");
    EXPECT_EQ(java.sent[0].type, 0);
    EXPECT_EQ(java.sent[0].value, "");
}

TEST_F(JavaBridge, PaymentValue) {
    const std::string order = MyPay::orderId("r9", "g12", "s3", "17");
    EXPECT_EQ(order, "r9_g12_s3_17");
    EXPECT_EQ(MyPay::buildPayValue("g12", 6.f, "钻石礼包", order, "http://pay.example/cb"),
              "g12@6.00@钻石礼包@r9_g12_s3_17@http://pay.example/cb");
    // Prices get two decimals, and an empty server id leaves its place between two underscores.
    EXPECT_EQ(MyPay::buildPayValue("g1", 0.5f, "x", "0_g1__1", "u"), "g1@0.50@x@0_g1__1@u");
    // A "@" in a name, a role id or the address stays inside its field: always five fields.
    const std::string value = MyPay::buildPayValue("g@1", 6.f, "a@b 100%", "r@9_g@1_s_1", "http://u@host/cb");
    // The percent sign is escaped too, as %25; otherwise a name holding "%40" would read the same
    // as an escaped "@".
    EXPECT_EQ(value, "g%401@6.00@a%40b 100%25@r%409_g%401_s_1@http://u%40host/cb");
    EXPECT_EQ(std::count(value.begin(), value.end(), '@'), 4);
}

TEST_F(JavaBridge, PaymentRequestForACachedGood) {
    JavaSide java;
    Service* service = Service::shareService();
    auto* shop = new ShopResponse();
    shop->callBackUrl = "http://pay.example/cb";
    auto* good = new ShopGood();
    good->goodId = "g12";
    good->price = 6.f;
    good->goodName = "钻石礼包";
    shop->goods.push_back(good);
    // pay takes the price, name and address from the cached ShopResponse and the role id from
    // ROLE_INFO, so both are in place before the first purchase.
    service->pushHttpResponseToStack("ShopResponse", shop);
    auto* role = new RoleInfoNotify();
    role->roleInfo.reset(new RoleInfo());
    role->roleInfo->roleId = "r9";
    service->pushResponseToStack("ROLE_INFO", role);
    GameInfo::shareGameInfo()->serverId = "s3";

    // A good that is not in the cached list is refused and nothing is sent.
    EXPECT_FALSE(MyPay::pay("unknown"));
    EXPECT_TRUE(java.sent.empty());
    EXPECT_TRUE(MyPay::pay("g12"));
    EXPECT_TRUE(MyPay::pay("g12"));
    ASSERT_EQ(java.sent.size(), 2u);
    EXPECT_EQ(java.sent[0].name, "pay_for_event");
    EXPECT_EQ(java.sent[0].type, 0);
    // Ends before the last part of the order id, which differs between purchases.
    const std::string prefix = "g12@6.00@钻石礼包@r9_g12_s3_";
    EXPECT_EQ(java.sent[0].value.compare(0, prefix.size(), prefix), 0) << java.sent[0].value;
    EXPECT_EQ(java.sent[0].value.substr(java.sent[0].value.rfind('@')), "@http://pay.example/cb");
    // Each purchase has an order id of its own.
    EXPECT_NE(java.sent[0].value, java.sent[1].value);
    // Guest play pays for nothing.
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_GUEST;
    EXPECT_FALSE(MyPay::pay("g12"));
    EXPECT_EQ(java.sent.size(), 2u);
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_NONE;

    // Service and GameInfo are shared objects, so the test takes out what it put in.
    service->removeHttpResponseFromStack("ShopResponse");
    service->removeResponseFromStack("ROLE_INFO");
    GameInfo::shareGameInfo()->serverId.clear();
}

TEST_F(JavaBridge, WebPageLayersAllCloseOnOneWebClosed) {
    JavaSide java;
    engine::Scene* scene = engine::Scene::create();
    // The test's own reference keeps the scene alive when the pool is cleared below; the release
    // at the end gives it up.
    scene->retain();
    WebViewLayer* first = WebViewLayer::create();
    WebViewLayer* second = WebViewLayer::create();
    ASSERT_TRUE(first && second);
    scene->addChild(first, 100);
    scene->addChild(second, 100);
    first->openURL("http://example.com/page");
    ASSERT_EQ(java.sent.size(), 1u);
    EXPECT_EQ(java.sent[0].name, "opne_url_event");
    EXPECT_EQ(java.sent[0].value, "http://example.com/page");
    EXPECT_EQ(first->getTouchPriority(), -2147483632);

    // second never opened a page, yet it closes too: the event names no page, so it reaches both
    // layers alike.
    gameNativeFireEvent("web_closed", "", 0, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Lets go of autoreleased references before the listeners are counted, so that a closed layer
    // is not kept alive by the pool.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(EventManager::shareEventManager()->listenerCount("web_closed"), 0u);
    scene->release();
}

class ForegroundProbe : public engine::Ref {
public:
    void onForeground(engine::Ref*) { ++count; }
    int count = 0;
};

// Started like the host starts it: the launch shows scene 38, schedules the game update and
// reports the surface; a second start only restores and announces the foreground.
TEST_F(Launch, NativeStartRunsTheLaunchOnce) {
    // The application object outlives the start that made it, so this test needs a process in
    // which nothing has launched yet.
    ASSERT_EQ(engine::Application::getInstance(), nullptr) << "launched by an earlier test";
    JavaSide java;
    engine::Director* director = engine::Director::getInstance();
    // Whatever scene runs after the start must come from it, not from an earlier test.
    director->reset();
    director->setOpenGLView(nullptr);

    gameNativeInit(960, 640);
    auto* app = dynamic_cast<GameApp*>(engine::Application::getInstance());
    ASSERT_NE(app, nullptr);
    ASSERT_EQ(java.sent.size(), 1u);
    EXPECT_EQ(java.sent[0].name, "game_event");
    EXPECT_EQ(java.sent[0].type, 1);
    EXPECT_EQ(java.sent[0].value, "960,640,1");

    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(MainScene::shareMainScene()->getParent(), director->getRunningScene());
    GameScene* first = SceneManager::shareSceneManager()->getCurrentGameScene();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getSceneID(), SCENE_DOWNLOAD);
    EXPECT_TRUE(director->getScheduler()->isScheduled(ENGINE_SCHEDULE(GameApp::gameUpdate), app));
    EXPECT_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    // The game update runs every frame: in guest play it drains the deferred release each time.
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_GUEST;
    ReleaseResourceStack* release = ReleaseResourceStack::shareReleaseResourceStack();
    int drainedFrames = 0;
    for (int i = 0; i < 10; ++i) {
        // Pushed anew before each frame and looked for after it; an update that skipped a frame
        // would leave the name there and bring the count under 10.
        release->pushReleaseImageName("launch-test.png");
        director->mainLoop(1.f / 60.f);
        if (!release->isInImageNameList("launch-test.png"))
            ++drainedFrames;
    }
    EXPECT_EQ(drainedFrames, 10);
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_NONE;
    // The download screen may have gone on to the start menu meanwhile (nothing answers its
    // version request); a second start must not replace whatever screen is up.
    GameScene* shown = SceneManager::shareSceneManager()->getCurrentGameScene();
    // Counts type 1 alone, since game_event also carries other reports and more events may have
    // been sent during the frames above.
    auto launches = [&] {
        int n = 0;
        for (const auto& event : java.sent) n += event.name == "game_event" && event.type == 1;
        return n;
    };

    auto* probe = new ForegroundProbe();
    engine::NotificationCenter::shared()->addObserver(probe, ENGINE_CALLFUNC_O(ForegroundProbe::onForeground),
                                                      "event_come_to_foreground", nullptr);
    gameNativeInit(960, 640);
    EXPECT_EQ(probe->count, 1);
    EXPECT_EQ(engine::Application::getInstance(), app);
    EXPECT_EQ(launches(), 1);
    EXPECT_EQ(SceneManager::shareSceneManager()->getCurrentGameScene(), shown);
    engine::NotificationCenter::shared()->removeObserver(probe, "event_come_to_foreground");
    probe->release();

    gameNativeOnPause();
    EXPECT_FALSE(director->isAnimating());
    gameNativeOnResume();
    EXPECT_TRUE(director->isAnimating());
}

}  // namespace
