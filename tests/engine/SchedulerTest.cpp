/*
 * Drives a Scheduler by hand with fixed frame times and checks which calls arrive, in what order
 * and with what elapsed time. A fixture owns one scheduler and one recording target, and its frame
 * helper is the clock, so nothing depends on real time. Several tests change the schedule from
 * inside a running call-back, where removal, rescheduling and object lifetime are most delicate.
 * Reference counts are checked too, because a scheduled target is retained. Tests that schedule
 * stack objects therefore have them unscheduled before they go out of scope.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineTestSupport.h"
#include "engine/scheduler/Scheduler.h"

using namespace engine;

namespace {

class Target : public Ref {
public:
    // The time is recorded before the hook runs, so a run counts even when the hook unschedules
    // this very timer.
    void tick(float dt) {
        ticks.push_back(dt);
        if (onTick)
            onTick(dt);
    }
    void other(float dt) { others.push_back(dt); }
    std::vector<float> ticks, others;
    std::function<void(float)> onTick;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scheduler = new Scheduler();
        target = new Target();
    }
    void TearDown() override {
        scheduler->release();
        target->release();
    }
    void run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) scheduler->update(dt);
    }
    Scheduler* scheduler = nullptr;
    Target* target = nullptr;
};

}  // namespace

TEST_F(SchedulerTest, IntervalTimerRunsWithTheTimeSinceItsLastRun) {
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), target, 0.25f, false);
    // The overshoot is not carried over: counting fixed multiples of 0.25 s would add a fourth run
    // at 1.0 s.
    run(10, 0.1f);  // due at 0.3 s, 0.6 s and 0.9 s of accumulated frames
    ASSERT_EQ(target->ticks.size(), 3u);
    for (float dt : target->ticks) EXPECT_NEAR(dt, 0.3f, 1e-5f);
}

TEST_F(SchedulerTest, ZeroIntervalRunsEveryFrame) {
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), target, 0.f, false);
    run(4, 0.02f);
    EXPECT_EQ(target->ticks, (std::vector<float>{0.02f, 0.02f, 0.02f, 0.02f}));
}

TEST_F(SchedulerTest, RepeatCountDelayAndOnce) {
    struct Case {
        unsigned repeat;
        float delay;
        int frames;
        // Example for the fourth row: 0.1 s frames first pass the 0.35 s delay on frame 4, and
        // frames 4 to 10 then give 7 runs.
        std::size_t expectedRuns;
        float firstDt;
    } cases[] = {
        {2, 0.f, 20, 3, 0.1f},                            // repeat 2 = three runs in all
        {0, 0.f, 20, 1, 0.1f},                            // repeat 0 = one run
        {1, 0.35f, 20, 2, 0.4f},                          // first run after the delay, with the time waited
        {Scheduler::REPEAT_FOREVER, 0.35f, 10, 7, 0.4f},  // after the delay, every interval
        {Scheduler::REPEAT_FOREVER, 0.f, 20, 20, 0.1f},
    };
    for (const Case& c : cases) {
        Target t;
        scheduler->schedule(ENGINE_SCHEDULE(Target::tick), &t, 0.1f, c.repeat, c.delay, false);
        run(c.frames, 0.1f);
        ASSERT_EQ(t.ticks.size(), c.expectedRuns) << "repeat " << c.repeat << " delay " << c.delay;
        EXPECT_NEAR(t.ticks[0], c.firstDt, 1e-5f);
        // The endless rows still have a live timer on a stack object here. For rows that have used
        // up their repeats this must be harmless, and the count is back to 1 either way.
        scheduler->unscheduleAllForTarget(&t);
        EXPECT_EQ(t.getReferenceCount(), 1u);
    }
    scheduler->scheduleOnce(ENGINE_SCHEDULE(Target::tick), target, 0.5f);
    // Four frames make 0.4 s, still short of the 0.5 s delay; the fifth frame fires it and the
    // nine after that must add nothing.
    run(4, 0.1f);
    EXPECT_TRUE(target->ticks.empty());
    run(10, 0.1f);
    ASSERT_EQ(target->ticks.size(), 1u);
    EXPECT_NEAR(target->ticks[0], 0.5f, 1e-5f);
    // A timer that has finished its runs removes itself, without an unschedule call.
    EXPECT_FALSE(scheduler->isScheduled(ENGINE_SCHEDULE(Target::tick), target));
}

TEST_F(SchedulerTest, UnscheduleInsideItsOwnCallbackStopsItAndMayFreeTheTarget) {
    bool gone = false;
    struct SelfRemoving : Target {
        ~SelfRemoving() override { *flag = true; }
        bool* flag = nullptr;
    };
    auto* self = new SelfRemoving();
    self->flag = &gone;
    self->onTick = [&](float) {
        scheduler->unschedule(ENGINE_SCHEDULE(Target::tick), self);
        // Only the scheduler's reference is left after this one goes; the call must still finish safely.
    };
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), self, 0.f, false);
    // Gives up the test's own reference, so the scheduler's is the last one and the unschedule in
    // the call-back decides when the object dies.
    self->release();
    EXPECT_FALSE(gone);
    run(1, 0.1f);
    EXPECT_TRUE(gone);
    // Further frames must not reach the freed target.
    run(3, 0.1f);
}

TEST_F(SchedulerTest, UnschedulingAnotherTimerDuringTheFrameSkipsIt) {
    Target second;
    // The target is scheduled first, so it runs before the second one in the same frame. On the
    // next frame this unschedules a timer that is already gone, which must do nothing.
    target->onTick = [&](float) { scheduler->unschedule(ENGINE_SCHEDULE(Target::tick), &second); };
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), target, 0.f, false);
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), &second, 0.f, false);
    run(2, 0.1f);
    EXPECT_EQ(target->ticks.size(), 2u);
    EXPECT_TRUE(second.ticks.empty());
    scheduler->unscheduleAllForTarget(target);
}

TEST_F(SchedulerTest, ReschedulingARunningSelectorChangesItsIntervalInsteadOfAddingOne) {
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), target, 0.1f, false);
    run(2, 0.1f);
    ASSERT_EQ(target->ticks.size(), 2u);
    // From inside the call-back, as the game's timers do.
    target->onTick = [&](float) { scheduler->schedule(ENGINE_SCHEDULE(Target::tick), target, 0.5f, false); };
    run(1, 0.1f);
    // Without this, each later run would schedule the selector again from its own call-back.
    target->onTick = nullptr;
    ASSERT_EQ(target->ticks.size(), 3u);
    // One second at the new interval adds two runs to the three so far; a leftover 0.1 s timer
    // would have added about ten.
    run(10, 0.1f);
    EXPECT_EQ(target->ticks.size(), 5u);  // every 0.5 s, once per run
}

TEST_F(SchedulerTest, PauseAndResumeByTarget) {
    Target other;
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), target, 0.f, false);
    scheduler->schedule(ENGINE_SCHEDULE(Target::other), target, 0.f, false);
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), &other, 0.f, false);
    // Pausing goes by target, so both of its selectors stop while the other target keeps running.
    scheduler->pauseTarget(target);
    EXPECT_TRUE(scheduler->isTargetPaused(target));
    run(3, 0.1f);
    EXPECT_TRUE(target->ticks.empty());
    EXPECT_TRUE(target->others.empty());
    EXPECT_EQ(other.ticks.size(), 3u);
    scheduler->resumeTarget(target);
    // The three frames missed while paused are not made up: one frame gives one run.
    run(1, 0.1f);
    EXPECT_EQ(target->ticks.size(), 1u);
    EXPECT_EQ(target->others.size(), 1u);
    // A timer scheduled as paused waits for a resume.
    Target waiting;
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), &waiting, 0.f, true);
    run(2, 0.1f);
    EXPECT_TRUE(waiting.ticks.empty());
    // Two of the targets are locals, one of them still paused, so their timers must go before they
    // do.
    scheduler->unscheduleAll();
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderAndBeforeTimers) {
    std::vector<std::string> journal;
    auto* late = enginetest::ProbeNode::create(&journal, "late");
    auto* early = enginetest::ProbeNode::create(&journal, "early");
    auto* tie = enginetest::ProbeNode::create(&journal, "tie");
    // Lower numbers run first, whatever the order of registration; equal priorities keep the order
    // in which they were added.
    scheduler->scheduleUpdate(late, 5, false);
    scheduler->scheduleUpdate(early, -5, false);
    scheduler->scheduleUpdate(tie, 5, false);
    // Even the timer of the node with the lowest number waits until the updates of all nodes are
    // done.
    scheduler->schedule(ENGINE_SCHEDULE(enginetest::ProbeNode::tick), early, 0.f, false);
    scheduler->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"early:update", "late:update", "tie:update", "early:tick"}));
    scheduler->unscheduleUpdate(late);
    journal.clear();
    scheduler->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"early:update", "tie:update", "early:tick"}));
    scheduler->unscheduleAll();
    AutoreleasePool::getInstance()->clear();
}

TEST_F(SchedulerTest, TargetsAreRetainedOnlyWhileScheduled) {
    EXPECT_EQ(target->getReferenceCount(), 1u);
    scheduler->schedule(ENGINE_SCHEDULE(Target::tick), target, 0.f, false);
    scheduler->schedule(ENGINE_SCHEDULE(Target::other), target, 0.f, false);
    // Two timers, but one reference: it is held per target and dropped with the last timer.
    EXPECT_EQ(target->getReferenceCount(), 2u);
    scheduler->unschedule(ENGINE_SCHEDULE(Target::tick), target);
    EXPECT_EQ(target->getReferenceCount(), 2u);
    scheduler->unschedule(ENGINE_SCHEDULE(Target::other), target);
    EXPECT_EQ(target->getReferenceCount(), 1u);
}

// A timer made during a frame (from an update or another timer's call-back) starts counting with the
// next frame, whether or not its target was already scheduled: it is given the time since it was made.
TEST_F(SchedulerTest, TimerScheduledDuringAFrameCountsFromTheNextFrame) {
    for (bool targetAlreadyScheduled : {false, true}) {
        SCOPED_TRACE(targetAlreadyScheduled);
        auto* other = new Target();
        bool made = false;
        target->ticks.clear();
        target->onTick = [&](float) {
            // The maker runs every frame, so the flag keeps it from scheduling the timer again.
            if (!made)
                scheduler->scheduleOnce(ENGINE_SCHEDULE(Target::tick), other, 0.25f);
            made = true;
        };
        scheduler->schedule(ENGINE_SCHEDULE(Target::tick), target, 0.f, false);
        // Already scheduled, so it comes after the maker in the same frame.
        if (targetAlreadyScheduled)
            scheduler->schedule(ENGINE_SCHEDULE(Target::other), other, 100.f, false);
        // The first frame makes the timer and the next two give it 0.2 s. Were the first frame
        // counted, it would reach 0.3 s here and fire too early.
        run(3, 0.1f);
        EXPECT_TRUE(other->ticks.empty());  // 0.2 s since it was made
        run(1, 0.1f);
        ASSERT_EQ(other->ticks.size(), 1u);
        EXPECT_NEAR(other->ticks[0], 0.3f, 1e-5f);
        scheduler->unscheduleAllForTarget(target);
        scheduler->unscheduleAllForTarget(other);
        // The hook captures locals of this loop pass by reference, so it must not outlive them.
        target->onTick = nullptr;
        other->release();
    }
}
