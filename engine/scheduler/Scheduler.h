#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

namespace engine {

// Per-node updates and timers on a target with a member-function selector. A timer's call-back receives
// the real time since its last run (or since it was scheduled). Targets are retained while they have
// anything scheduled. Every call may be made from inside a call-back: unscheduling the running timer
// stops it at once, and scheduling a selector that is already scheduled changes its interval.
class Scheduler : public Ref {
public:
    // Repeat count meaning "until unscheduled".
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler();
    ~Scheduler() override;

    // Runs selector after delay, then every interval seconds (0 = every frame); repeat + 1 runs in all,
    // or forever with REPEAT_FOREVER. A target that already has something scheduled keeps its pause state.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
    // One run after delay seconds.
    void scheduleOnce(SEL_SCHEDULE selector, Ref* target, float delay);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;

    // target->update(dt) every frame (a node, or any engine object with that member); lower priority
    // runs first, equal priorities in order of scheduling.
    template <class Target>
    void scheduleUpdate(Target* target, int priority, bool paused) {
        if (!target)
            return;
        scheduleUpdateFunction(target, priority, paused, [target](float dt) { target->update(dt); });
    }
    // The same with any function in place of update (system services such as the action manager).
    void scheduleUpdateFunction(Ref* target, int priority, bool paused, std::function<void(float)> function);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Multiplies every dt given to call-backs (1 by default).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // One frame: updates first, then timers.
    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry;

    TargetEntry* findEntry(Ref* target) const;
    TargetEntry* findOrCreateEntry(Ref* target, bool paused);
    void releaseEntryIfEmpty(Ref* target);

    std::unordered_map<Ref*, std::shared_ptr<TargetEntry>> entries_;
    std::vector<std::shared_ptr<TargetEntry>> entryOrder_;
    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    // The frame's snapshots, kept so that a frame allocates nothing once they have grown; a nested
    // update (a call-back running the scheduler) takes its own.
    std::vector<std::shared_ptr<UpdateEntry>> updateSnapshot_;
    std::vector<std::shared_ptr<TargetEntry>> entrySnapshot_;
    std::vector<std::shared_ptr<Timer>> timerSnapshot_;
    float timeScale_ = 1.f;
    // Frames run so far, and whether one is running: a timer made during a frame waits for the next.
    unsigned long frame_ = 0;
    bool updating_ = false;
};

}  // namespace engine
