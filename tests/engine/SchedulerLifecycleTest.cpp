// The scheduler's bookkeeping: which updates run in a frame that changes them, what counts as
// scheduled or paused, and when targets are let go.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/scheduler/Scheduler.h"

using namespace engine;

namespace {

// Lives on the stack with the single reference it was born with. The scheduler's references come
// on top and must be balanced: one release too many would bring the count to zero on an object
// that was never allocated with new. So tests unschedule targets before they go out of scope.
class Target : public Ref {
public:
    void tick(float dt) { ticks.push_back(dt); }
    void other(float) {}
    std::vector<float> ticks;
};

// Three timers on one target that note their runs; the first may act on the others.
class Timers : public Ref {
public:
    void a(float) {
        runs.push_back("a");
        if (onA)
            onA();
    }
    void b(float) { runs.push_back("b"); }
    void c(float) { runs.push_back("c"); }
    std::vector<std::string> runs;
    // Run from inside timer a, so it can change the target's timers while the scheduler is going
    // through them.
    std::function<void()> onA;
};

class SchedulerLifecycle : public ::testing::Test {
protected:
    // A scheduler of its own, apart from the director's, so that frames are driven by direct
    // update calls with nothing else registered.
    void SetUp() override { scheduler = new Scheduler(); }
    // Some tests release the scheduler themselves and set the pointer to null, which must not lead
    // to a second release.
    void TearDown() override {
        if (scheduler)
            scheduler->release();
    }
    // An update on the target that notes its name and then does what the test asks.
    void update(Ref* target, int priority, const std::string& name, std::function<void()> then = nullptr) {
        // Notes the name before the follow-up runs, so an update that stops itself still shows in
        // the journal. The false means that the target does not start paused.
        scheduler->scheduleUpdateFunction(target, priority, false, [this, name, then](float dt) {
            journal.push_back(name);
            dts.push_back(dt);
            if (then)
                then();
        });
    }
    Scheduler* scheduler = nullptr;
    std::vector<std::string> journal;
    std::vector<float> dts;
};

}  // namespace

TEST_F(SchedulerLifecycle, AnUpdateStoppedDuringAFrameSkipsOnlyThatUpdate) {
    struct Case {
        const char* what;
        std::function<void(Scheduler*, Ref* second)> stop;
    } cases[] = {
        {"unscheduleUpdate", [](Scheduler* s, Ref* t) { s->unscheduleUpdate(t); }},
        {"unscheduleAllForTarget", [](Scheduler* s, Ref* t) { s->unscheduleAllForTarget(t); }},
        // A node taken out with cleanup and put back in the same frame.
        {"unscheduleAllForTarget, then scheduled anew",
         [](Scheduler* s, Ref* t) {
             s->unscheduleAllForTarget(t);
             s->schedule(ENGINE_SCHEDULE(Target::tick), t, 10.f, false);
         }},
        {"pauseTarget", [](Scheduler* s, Ref* t) { s->pauseTarget(t); }},
        // The old registration is gone; the new one is not in this frame's list.
        {"a new priority",
         [](Scheduler* s, Ref* t) { s->scheduleUpdateFunction(t, 5, false, [](float) {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target first, second, third;
        journal.clear();
        // Lower priorities run first, so at -1 this update acts on the second one before its turn
        // in the same frame.
        update(&first, -1, "first", [&] { c.stop(scheduler, &second); });
        update(&second, 0, "second");
        update(&third, 1, "third");
        // A timer keeps the second registered when its update stops.
        scheduler->schedule(ENGINE_SCHEDULE(Target::tick), &second, 10.f, false);
        scheduler->update(0.1f);
        // All three were due when the frame began. The second must be passed over, and the third
        // must still get its turn after the change.
        EXPECT_EQ(journal, (std::vector<std::string>{"first", "third"}));
        // The targets are locals of this round, so the scheduler has to let go of them before they
        // are destroyed.
        scheduler->unscheduleAll();
    }
    // An update that stops itself does not stop the ones after it.
    Target self, after;
    journal.clear();
    update(&self, 0, "self", [&] { scheduler->unscheduleUpdate(&self); });
    update(&after, 1, "after");
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    // The first frame runs both; the second runs just the one that remained.
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "after", "after"}));
    scheduler->unscheduleAll();
}

TEST_F(SchedulerLifecycle, ScheduledAndPausedAreAnsweredPerSelectorAndTarget) {
    Target target, stranger;
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), &target, 0.f, false);
    EXPECT_TRUE(scheduler->isScheduled(ENGINE_SCHEDULE(Target::tick), &target));
    // Another method of the same target and the same method on another target both count as not
    // scheduled, so the answer needs both parts to match.
    EXPECT_FALSE(scheduler->isScheduled(ENGINE_SCHEDULE(Target::other), &target));
    EXPECT_FALSE(scheduler->isScheduled(ENGINE_SCHEDULE(Target::tick), &stranger));

    EXPECT_FALSE(scheduler->isTargetPaused(&target));
    // A target the scheduler does not know is reported as not paused.
    EXPECT_FALSE(scheduler->isTargetPaused(&stranger));
    scheduler->pauseTarget(&target);
    EXPECT_TRUE(scheduler->isTargetPaused(&target));
    // A target that has something scheduled keeps its pause state when more is added.
    scheduler->schedule(ENGINE_SCHEDULE(Target::other), &target, 0.f, false);
    // The new timer was added with its paused argument false, yet the target stays paused: the
    // state belongs to the target, not to the single timer.
    EXPECT_TRUE(scheduler->isTargetPaused(&target));
    scheduler->resumeTarget(&target);
    EXPECT_FALSE(scheduler->isTargetPaused(&target));
    scheduler->pauseTarget(&stranger);  // nothing scheduled: nothing to pause
    EXPECT_FALSE(scheduler->isTargetPaused(&stranger));

    scheduler->unschedule(ENGINE_SCHEDULE(Target::tick), &target);
    EXPECT_FALSE(scheduler->isScheduled(ENGINE_SCHEDULE(Target::tick), &target));
    scheduler->unscheduleAll();
}

TEST_F(SchedulerLifecycle, TargetsAreHeldWhileAnythingIsScheduledAndLetGoAfterwards) {
    struct Case {
        const char* what;
        std::function<void(Scheduler*, Target*)> letGo;
    } cases[] = {
        {"unscheduleUpdate then the timer",
         [](Scheduler* s, Target* t) {
             s->unscheduleUpdate(t);
             EXPECT_EQ(t->getReferenceCount(), 2u);  // the timer still holds it
             s->unschedule(ENGINE_SCHEDULE(Target::tick), t);
         }},
        {"the timer then unscheduleUpdate",
         [](Scheduler* s, Target* t) {
             s->unschedule(ENGINE_SCHEDULE(Target::tick), t);
             EXPECT_EQ(t->getReferenceCount(), 2u);
             s->unscheduleUpdate(t);
         }},
        {"unscheduleAllForTarget", [](Scheduler* s, Target* t) { s->unscheduleAllForTarget(t); }},
        {"unscheduleAll", [](Scheduler* s, Target*) { s->unscheduleAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target target, bystander;
        // The target now gets both an update and a timer, so the cases can take them away in
        // either order.
        update(&target, 0, "target");
        scheduler->schedule(ENGINE_SCHEDULE(Target::tick), &target, 0.f, false);
        scheduler->update(0.1f);  // each call holds the target only for its length
        // One reference is the target's own and one is the scheduler's. Update and timer share
        // that single hold, which is why removing just one of them leaves the count at 2.
        EXPECT_EQ(target.getReferenceCount(), 2u);
        // Forgets the tick from the frame above, so the check at the end sees only later ones.
        target.ticks.clear();
        c.letGo(scheduler, &target);
        EXPECT_EQ(target.getReferenceCount(), 1u);
        // Letting go of nothing more is harmless.
        scheduler->unscheduleUpdate(&target);
        scheduler->unscheduleAllForTarget(&bystander);
        // Stopping again what is already stopped must not release again, which would take the
        // count of this stack object to zero.
        EXPECT_EQ(target.getReferenceCount(), 1u);
        journal.clear();
        scheduler->update(0.1f);
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(target.ticks.empty());
    }

    // A scheduler that goes away lets go of everything it held.
    Target a, b;
    update(&a, 0, "a");
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), &b, 1.f, false);
    // A paused target is held just like a running one and must be let go in the same way.
    scheduler->pauseTarget(&b);
    EXPECT_EQ(a.getReferenceCount(), 2u);
    EXPECT_EQ(b.getReferenceCount(), 2u);
    scheduler->release();
    // Tells TearDown that the scheduler has already been released.
    scheduler = nullptr;
    EXPECT_EQ(a.getReferenceCount(), 1u);
    EXPECT_EQ(b.getReferenceCount(), 1u);
}

TEST_F(SchedulerLifecycle, UpdatePriorityMovesAnExistingRegistrationAndPausedTargetsSkipTheirUpdate) {
    Target a, b;
    update(&a, 0, "a");
    update(&b, 5, "b");
    update(&a, 10, "a moved");  // a new priority: one registration, moved after b
    update(&b, 5, "b again");   // the same priority: the first registration stays
    scheduler->update(0.1f);
    // The move dropped the function named "a", and "b again" was ignored because b was already
    // registered at 5. Two updates run, b at 5 before the moved one at 10.
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a moved"}));

    journal.clear();
    scheduler->pauseTarget(&b);
    scheduler->update(0.1f);
    // The paused update is skipped but keeps its registration; the other one runs as before.
    EXPECT_EQ(journal, (std::vector<std::string>{"a moved"}));
    scheduler->resumeTarget(&b);
    scheduler->unscheduleAll();
}

TEST_F(SchedulerLifecycle, TimeScaleStretchesTheTimeGivenToUpdatesAndTimers) {
    Target target;
    update(&target, 0, "u");
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), &target, 0.3f, false);
    scheduler->setTimeScale(2.f);
    // Each step of 0.1 s counts double, so updates receive 0.2. The timer has gathered 0.2 after
    // the first frame and 0.4 after the second, where it passes 0.3 and fires once; the third
    // frame does not fire it again.
    for (int k = 0; k < 3; ++k) scheduler->update(0.1f);
    ASSERT_EQ(dts.size(), 3u);
    EXPECT_FLOAT_EQ(dts[0], 0.2f);
    // Scaled frames of 0.2 s reach the 0.3 s interval on the second frame.
    ASSERT_EQ(target.ticks.size(), 1u);
    // The timer is handed the time that really passed since it started, 0.4, and not its interval
    // of 0.3.
    EXPECT_NEAR(target.ticks[0], 0.4f, 1e-5f);
    scheduler->unscheduleAll();
}

TEST_F(SchedulerLifecycle, ATimerStoppedByAnotherOfItsTargetDoesNotRunLaterInThatFrame) {
    struct Case {
        const char* what;
        std::function<void(Scheduler*, Timers*)> stop;
        std::vector<std::string> runs;
    } cases[] = {
        {"unschedule",
         [](Scheduler* s, Timers* t) { s->unschedule(ENGINE_SCHEDULE(Timers::b), t); },
         {"a", "c"}},
        {"unscheduleAllForTarget", [](Scheduler* s, Timers* t) { s->unscheduleAllForTarget(t); }, {"a"}},
        {"pauseTarget", [](Scheduler* s, Timers* t) { s->pauseTarget(t); }, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Timers t;
        // Set before the frame, so timer a stops the others in the middle of the target's run.
        t.onA = [&] { c.stop(scheduler, &t); };
        // Timers of one target run in the order they were scheduled, so a comes before the two it
        // may stop.
        for (SEL_SCHEDULE sel :
             {ENGINE_SCHEDULE(Timers::a), ENGINE_SCHEDULE(Timers::b), ENGINE_SCHEDULE(Timers::c)})
            scheduler->schedule(sel, &t, 0.f, false);
        scheduler->update(0.1f);
        // Taking b out shortens the list being walked, and c must still run exactly once. Stopping
        // or pausing the whole target leaves just the a that was already running.
        EXPECT_EQ(t.runs, c.runs);
        scheduler->unscheduleAll();
    }
}

TEST_F(SchedulerLifecycle, AnUpdateThatStopsLetsGoOfItsFunctionAndWhatItHolds) {
    struct Case {
        const char* what;
        // Takes the pointer by reference so that the case which releases the scheduler can also
        // set the fixture's pointer to null.
        std::function<void(Scheduler*&, Target*)> stop;
    } cases[] = {
        {"unscheduleUpdate", [](Scheduler*& s, Target* t) { s->unscheduleUpdate(t); }},
        {"unscheduleAllForTarget", [](Scheduler*& s, Target* t) { s->unscheduleAllForTarget(t); }},
        {"unscheduleAll", [](Scheduler*& s, Target*) { s->unscheduleAll(); }},
        {"replaced at a new priority",
         [](Scheduler*& s, Target* t) { s->scheduleUpdateFunction(t, 3, false, [](float) {}); }},
        {"the scheduler goes away",
         [](Scheduler*& s, Target*) {
             s->release();
             s = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!scheduler)
            scheduler = new Scheduler();
        Target target;
        // A shared counter stands for whatever an update function captures. The weak pointer tells
        // whether a copy of that function still exists anywhere.
        auto held = std::make_shared<int>(0);
        std::weak_ptr<int> watch = held;
        // The timer keeps the target registered, so only the update itself can let go.
        scheduler->schedule(ENGINE_SCHEDULE(Target::tick), &target, 10.f, false);
        scheduler->scheduleUpdateFunction(&target, 0, false, [held](float) { ++*held; });
        // Gives up the test's own share, so the copy inside the scheduled function is now the sole
        // owner.
        held.reset();
        scheduler->update(0.1f);
        ASSERT_FALSE(watch.expired());
        // A count of 1 proves that the function ran in that frame and is still kept for the next.
        EXPECT_EQ(*watch.lock(), 1);
        c.stop(scheduler, &target);
        // The function must be gone as soon as the call returns, with no further frame needed.
        // Otherwise captured objects would live on for as long as the target has timers.
        EXPECT_TRUE(watch.expired());
        if (scheduler)
            scheduler->unscheduleAll();
    }
}

TEST_F(SchedulerLifecycle, NullSelectorTargetOrFunctionSchedulesNothing) {
    Target target;
    scheduler->schedule(nullptr, &target, 0.f, false);
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), nullptr, 0.f, false);
    scheduler->scheduleOnce(nullptr, &target, 0.f);
    scheduler->scheduleUpdateFunction(&target, 0, false, nullptr);
    scheduler->scheduleUpdateFunction(nullptr, 0, false, [](float) {});
    // None of the refused calls took a reference on the target, so nothing was registered for it.
    EXPECT_EQ(target.getReferenceCount(), 1u);
    EXPECT_FALSE(scheduler->isScheduled(nullptr, &target));
    // Runs a frame after the refused calls: an entry with a null function or target would be
    // called here.
    scheduler->update(0.1f);
    scheduler->unschedule(nullptr, &target);
    scheduler->unscheduleUpdate(nullptr);
    scheduler->unscheduleAllForTarget(nullptr);
    EXPECT_FALSE(scheduler->isTargetPaused(nullptr));
}
