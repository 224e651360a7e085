/*
 * Exercises ThreadLogic, whose worker thread wakes at intervals, takes the queued event names and
 * runs the call-backs registered under them. A Recorder serves as the call-back target and notes,
 * under a lock, what ran and on which thread. Tests queue events from the main thread, then wait
 * for a final "done" event before they look at the notes. Objects sent with an event are released
 * through the GL thread queue, so their counts fall only once that is drained.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/ThreadLogic.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/StringObject.h"
#include "engine/scheduler/GLThreadQueue.h"

namespace {

// Records the calls it gets, from whichever thread.
class Recorder : public engine::Ref {
public:
    void first(engine::Ref* object) { note("first", object); }
    void second(engine::Ref* object) { note("second", object); }
    void done(engine::Ref*) { finished = true; }
    // Runs on the worker and calls back into ThreadLogic. "later" is fired before anything is
    // registered for it, so the call-back has to be looked up when the event runs, not when it is
    // fired.
    void fireFromInside(engine::Ref*) {
        note("inside", nullptr);
        // Must not wait on the worker's own lock.
        ThreadLogic::shareThreadLogic()->fireThreadEvent("later");
        ThreadLogic::shareThreadLogic()->registerThreadLogic("later", this,
                                                             ENGINE_CALLFUNC_O(Recorder::second));
    }
    // The text is the name alone, or name and payload as in "first:one"; a null object fails the
    // cast and adds nothing.
    void note(const std::string& what, engine::Ref* object) {
        std::lock_guard<std::mutex> lock(mutex);
        std::string text = what;
        if (auto* s = dynamic_cast<engine::StringObject*>(object))
            text += ":" + s->getString();
        calls.push_back(text);
        // Once a call arrives on the main thread this stays false, whatever follows.
        onWorker = onWorker && std::this_thread::get_id() != mainThread;
    }
    // Returns a copy made under the lock, so a test can compare it while the worker is still
    // adding notes.
    std::vector<std::string> seen() {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }

    std::mutex mutex;
    std::vector<std::string> calls;
    // Atomic because the waiting test polls it without taking the mutex.
    std::atomic<bool> finished{false};
    bool onWorker = true;
    // Taken at construction, so a Recorder must be created on the test's own thread for onWorker
    // to mean anything.
    std::thread::id mainThread = std::this_thread::get_id();
};

class ThreadLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThreadLogic::reset();
        // Let the new worker take its first (empty) queue, so that what a test fires now waits
        // for the next wake-up, about a second later.
        ThreadLogic* logic = ThreadLogic::shareThreadLogic();
        while (logic->wakeUpCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // The worker goes first because it feeds the GL queue; draining then carries out the
        // releases it handed over, and the pool is cleared last.
        ThreadLogic::reset();
        engine::GLThreadQueue::shared()->drain();
        engine::AutoreleasePool::getInstance()->clear();
    }
    // Fires "done" last and waits until its call-back ran: every event queued before it ran
    // in the same wake-up.
    static bool runOneWakeUp(Recorder& r) {
        // Reset first, so that a second use on the same recorder does not return at once on the
        // old result.
        r.finished = false;
        ThreadLogic* logic = ThreadLogic::shareThreadLogic();
        logic->registerThreadLogic("done", &r, ENGINE_CALLFUNC_O(Recorder::done));
        logic->fireThreadEvent("done");
        // The limit leaves room for several wake-ups of about a second, and makes a lost event
        // fail the test instead of hanging it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!r.finished && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return r.finished;
    }
};

}  // namespace

TEST_F(ThreadLogicTest, QueuesEachNameOnceAndRunsInQueueThenRegistrationOrder) {
    Recorder r;
    ThreadLogic* logic = ThreadLogic::shareThreadLogic();
    logic->registerThreadLogic("a", &r, ENGINE_CALLFUNC_O(Recorder::first));
    logic->registerThreadLogic("a", &r, ENGINE_CALLFUNC_O(Recorder::first));  // same: ignored
    logic->registerThreadLogic("a", &r, ENGINE_CALLFUNC_O(Recorder::second));
    logic->registerThreadLogic("b", &r, ENGINE_CALLFUNC_O(Recorder::first));

    logic->fireThreadEventWithObj("b", engine::StringObject::create("one"));
    logic->fireThreadEventWithObj("b", engine::StringObject::create("two"));  // first one stays
    logic->fireThreadEvent("a");
    logic->fireThreadEvent("a");
    logic->fireThreadEvent("a");
    logic->fireThreadEvent("nobody");
    // Three names wait: "b", "a" and "nobody". Repeated fires add nothing, and the last one has no
    // call-back but still takes a place.
    EXPECT_EQ(logic->queuedCount(), 3u);
    ASSERT_TRUE(runOneWakeUp(r));

    // "b" was fired before "a", so it runs first and with its first object; "a" then runs its two
    // distinct call-backs in order of registration.
    EXPECT_EQ(r.seen(), (std::vector<std::string>{"first:one", "first", "second"}));
    EXPECT_TRUE(r.onWorker);
}

TEST_F(ThreadLogicTest, UnregisterRemovesTheFirstRegistrationUnderEachName) {
    Recorder r;
    ThreadLogic* logic = ThreadLogic::shareThreadLogic();
    logic->registerThreadLogic("a", &r, ENGINE_CALLFUNC_O(Recorder::first));
    logic->registerThreadLogic("a", &r, ENGINE_CALLFUNC_O(Recorder::second));
    // Despite its name, the call takes away one registration per event name for this target, so
    // the second one under "a" still runs.
    logic->unregisterAllThreadLogic(&r);
    logic->fireThreadEvent("a");
    ASSERT_TRUE(runOneWakeUp(r));
    EXPECT_EQ(r.seen(), (std::vector<std::string>{"second"}));
}

TEST_F(ThreadLogicTest, CallBacksMayFireAndRegisterWithoutDeadlock) {
    Recorder r;
    ThreadLogic* logic = ThreadLogic::shareThreadLogic();
    // "later" is queued while a wake-up is in progress and may need another one, so a short
    // interval keeps the test quick.
    logic->setPollInterval(std::chrono::milliseconds(20));
    logic->registerThreadLogic("start", &r, ENGINE_CALLFUNC_O(Recorder::fireFromInside));
    logic->fireThreadEvent("start");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (r.seen().size() < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(r.seen(), (std::vector<std::string>{"inside", "second"}));
}

TEST_F(ThreadLogicTest, StopEndsTheWorkerPromptlyAndLeavesTheQueue) {
    Recorder r;
    ThreadLogic* logic = ThreadLogic::shareThreadLogic();
    logic->registerThreadLogic("a", &r, ENGINE_CALLFUNC_O(Recorder::first));
    const auto before = std::chrono::steady_clock::now();
    logic->stop();
    while (logic->isRunning() && std::chrono::steady_clock::now() - before < std::chrono::seconds(3))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(logic->isRunning());
    // Bounds the stop itself: the loop above may wait up to three seconds, but the worker has to
    // be gone within half that.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500));
    logic->fireThreadEvent("a");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // With the worker ended nobody takes the event, so it stays queued and its call-back does not
    // run.
    EXPECT_EQ(logic->queuedCount(), 1u);
    EXPECT_TRUE(r.seen().empty());
}

TEST_F(ThreadLogicTest, QueuedObjectsAreReleasedOnTheGLThread) {
    Recorder r;
    ThreadLogic* logic = ThreadLogic::shareThreadLogic();
    // Made with new, not create(), so the test holds exactly one reference and the counts below
    // are exact: one here plus one for the queue.
    engine::StringObject* payload = new engine::StringObject("kept");
    logic->registerThreadLogic("a", &r, ENGINE_CALLFUNC_O(Recorder::first));
    logic->fireThreadEventWithObj("a", payload);
    EXPECT_EQ(payload->getReferenceCount(), 2u);
    ASSERT_TRUE(runOneWakeUp(r));
    // "done" reports from inside the wake-up; the pause lets the worker finish that round before
    // the count is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(payload->getReferenceCount(), 2u);  // not touched by the worker
    engine::GLThreadQueue::shared()->drain();
    EXPECT_EQ(payload->getReferenceCount(), 1u);
    payload->release();
}
