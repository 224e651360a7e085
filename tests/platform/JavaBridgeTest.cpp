/*
 * Tests the event bridge in a process without a Java VM. Outgoing events go to a host handler that
 * each test installs; incoming ones are handed to deliverFromJava and end up in received_ through
 * the fixture's incoming handler. The test thread is marked as the GL thread: deliveries made on
 * it arrive at once, while those from other threads wait in the queue until a drain. Bridge and
 * queue are shared objects, so SetUp and TearDown must leave both empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/JavaBridge.h"
#include "engine/scheduler/GLThreadQueue.h"

using engine::JavaBridge;

namespace {

struct Received {
    std::string name, value;
    int type, type2;
    std::thread::id thread;
};

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GLThreadQueue::shared()->markGLThread();
        // Events left in the queue from earlier must go before the handler is installed, or they
        // would be counted in this test's received_.
        engine::GLThreadQueue::shared()->drain();
        JavaBridge::shared()->setIncomingHandler(
            [this](const std::string& name, const std::string& value, int type, int type2) {
                received_.push_back({name, value, type, type2, std::this_thread::get_id()});
            });
    }
    void TearDown() override {
        // The handler captures the fixture, so it must be gone before the fixture is; clearing it
        // before the drain also makes leftover events drop.
        JavaBridge::shared()->setIncomingHandler(nullptr);
        JavaBridge::shared()->setHostHandler(nullptr);
        engine::GLThreadQueue::shared()->drain();
    }
    std::vector<Received> received_;
};

}  // namespace

TEST_F(JavaBridgeTest, WithoutAVmEventsGoToTheHostHandler) {
    ASSERT_FALSE(JavaBridge::shared()->hasJavaVM());
    std::vector<std::string> sent;
    JavaBridge::shared()->setHostHandler([&](const std::string& name, int type, const std::string& value) {
        sent.push_back(name + "|" + std::to_string(type) + "|" + value);
    });
    JavaBridge::shared()->sendEvent("game_event", 1, "960,640,1");
    JavaBridge::shared()->sendEvent("opne_url_event", 0, "");
    EXPECT_EQ(sent, (std::vector<std::string>{"game_event|1|960,640,1", "opne_url_event|0|"}));

    JavaBridge::shared()->setHostHandler(nullptr);
    JavaBridge::shared()->sendEvent("get_android_id_event", 0, "");  // dropped, no crash
}

TEST_F(JavaBridgeTest, AnAnswerInsideARequestArrivesBeforeTheRequestReturns) {
    // The host answers the text-width request from inside the send, on the GL thread.
    JavaBridge::shared()->setHostHandler([](const std::string& name, int, const std::string&) {
        // Called on the GL thread, so the answer is handed over inside this call. The test relies
        // on that by never draining the queue.
        JavaBridge::shared()->deliverFromJava(name, "", 42, 0);
    });
    JavaBridge::shared()->sendEvent("get_font_width_event", 0, "abc,Helvetica-Bold,12");
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0].name, "get_font_width_event");
    EXPECT_EQ(received_[0].type, 42);
}

TEST_F(JavaBridgeTest, EventsFromOtherThreadsReachTheGLThreadInArrivalOrder) {
    std::thread javaSide([] {
        for (int i = 0; i < 200; ++i) {
            JavaBridge::shared()->deliverFromJava("touch_end_event", std::to_string(i), i, -i);
        }
    });
    // Joining first guarantees that all 200 events are queued, so the empty check that follows is
    // meaningful and a single drain must deliver them all.
    javaSide.join();
    EXPECT_TRUE(received_.empty()) << "nothing is delivered off the GL thread";
    engine::GLThreadQueue::shared()->drain();
    ASSERT_EQ(received_.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(received_[i].value, std::to_string(i));
        EXPECT_EQ(received_[i].type, i);
        // The opposite sign would reveal the two numbers being swapped on the way.
        EXPECT_EQ(received_[i].type2, -i);
        EXPECT_EQ(received_[i].thread, std::this_thread::get_id());
    }
}

TEST_F(JavaBridgeTest, AnEventQueuedWithoutAReceiverIsDroppedQuietly) {
    JavaBridge::shared()->setIncomingHandler(nullptr);
    std::thread([] { JavaBridge::shared()->deliverFromJava("web_closed", "", 0, 0); }).join();
    engine::GLThreadQueue::shared()->drain();
    EXPECT_TRUE(received_.empty());
}
