/*
 * Runs per-frame functions and interval timers for the targets it retains. Each target has one
 * TargetEntry with its pause flag, its timers and at most one update; entries_ finds it by target,
 * entryOrder_ gives the order in which targets get their timers run, and updates_ lists the
 * updates by priority. update() walks snapshots of these lists, so call-backs may change the lists
 * themselves, and the cancelled flags tell the walk what has gone since. An entry that holds
 * nothing more is dropped and its target released.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace engine {

// Shared by the entry and a running frame's snapshot, so a timer erased from its entry stays valid
// until the frame lets go of it.
struct Scheduler::Timer {
    SEL_SCHEDULE selector = nullptr;
    float interval = 0.f;
    float delay = 0.f;
    bool waitingForDelay = false;
    unsigned repeat = 0;
    unsigned runs = 0;
    float elapsed = 0.f;
    bool cancelled = false;
    // The frame it was made in when that was during an update; it starts counting after it.
    unsigned long madeInFrame = 0;
};

struct Scheduler::UpdateEntry {
    Ref* target = nullptr;
    // Its target's entry, which lives as long as this is not cancelled.
    TargetEntry* owner = nullptr;
    int priority = 0;
    std::function<void(float)> function;
    bool cancelled = false;
};

struct Scheduler::TargetEntry {
    Ref* target = nullptr;
    bool paused = false;
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
}

Scheduler::TargetEntry* Scheduler::findEntry(Ref* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() ? nullptr : it->second.get();
}

// One reference is taken per target, however many items it has, and releaseEntryIfEmpty gives it
// back. The paused argument counts only for a new entry.
Scheduler::TargetEntry* Scheduler::findOrCreateEntry(Ref* target, bool paused) {
    if (TargetEntry* entry = findEntry(target))
        return entry;
    auto entry = std::make_shared<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    target->retain();
    entries_[target] = entry;
    entryOrder_.push_back(entry);
    return entry.get();
}

void Scheduler::releaseEntryIfEmpty(Ref* target) {
    auto it = entries_.find(target);
    if (it == entries_.end())
        return;
    TargetEntry& entry = *it->second;
    if (!entry.timers.empty() || entry.update)
        return;
    // Erasing invalidates the iterator and drops the map's pointer. The copy keeps the entry alive
    // and is the value looked for in entryOrder_.
    std::shared_ptr<TargetEntry> keep = it->second;
    entries_.erase(it);
    entryOrder_.erase(std::remove(entryOrder_.begin(), entryOrder_.end(), keep), entryOrder_.end());
    // Last: releasing may destroy the target, whose destructor may call back into the scheduler.
    target->release();
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!selector || !target)
        return;
    TargetEntry* entry = findOrCreateEntry(target, paused);
    if (interval < 0.f)
        interval = 0.f;
    for (auto& timer : entry->timers) {
        if (timer->selector == selector && !timer->cancelled) {
            // Already scheduled: only the interval changes.
            timer->interval = interval;
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->selector = selector;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay > 0.f ? delay : 0.f;
    timer->waitingForDelay = delay > 0.f;
    // update() raises frame_ before comparing, so 0 lets a timer made between frames count from
    // the next one. A timer made by an update function in frame 7 is passed over by that frame's
    // timers and starts counting in frame 8.
    timer->madeInFrame = updating_ ? frame_ : 0;
    entry->timers.push_back(timer);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    schedule(selector, target, interval, REPEAT_FOREVER, 0.f, paused);
}

// With repeat 0 the first run already makes runs (1) greater than repeat, so update() unschedules
// the timer by itself.
void Scheduler::scheduleOnce(SEL_SCHEDULE selector, Ref* target, float delay) {
    schedule(selector, target, 0.f, 0, delay, false);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry || !selector)
        return;
    auto& timers = entry->timers;
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if ((*it)->selector == selector) {
            (*it)->cancelled = true;
            // The erase invalidates the iterator, so the loop has to stop here; schedule() keeps a
            // selector only once per target, so there is no second match to look for.
            timers.erase(it);
            break;
        }
    }
    releaseEntryIfEmpty(target);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const {
    TargetEntry* entry = findEntry(target);
    if (!entry)
        return false;
    for (const auto& timer : entry->timers)
        if (timer->selector == selector && !timer->cancelled)
            return true;
    return false;
}

// A repeated call with the same priority changes nothing: the function already registered stays
// and the new one is dropped. With another priority the old entry is cancelled and a new one, with
// the new function, takes its place.
void Scheduler::scheduleUpdateFunction(Ref* target, int priority, bool paused,
                                       std::function<void(float)> function) {
    if (!target || !function)
        return;
    TargetEntry* entry = findOrCreateEntry(target, paused);
    if (entry->update) {
        // Keep the single registration; a new priority moves it.
        if (entry->update->priority == priority)
            return;
        entry->update->cancelled = true;
        updates_.erase(std::remove(updates_.begin(), updates_.end(), entry->update), updates_.end());
    }
    auto update = std::make_shared<UpdateEntry>();
    update->target = target;
    update->owner = entry;
    update->priority = priority;
    update->function = std::move(function);
    // upper_bound finds the place after all equal priorities, which keeps them in order of
    // scheduling: adding 0 to 0, 0, 5 inserts at index 2, before the 5.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates_.insert(pos, update);
    entry->update = update;
}

void Scheduler::unscheduleUpdate(Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry || !entry->update)
        return;
    // The flag is for a frame in progress, whose snapshot still holds this entry after it has left
    // updates_.
    entry->update->cancelled = true;
    updates_.erase(std::remove(updates_.begin(), updates_.end(), entry->update), updates_.end());
    entry->update.reset();
    releaseEntryIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry)
        return;
    for (auto& timer : entry->timers) timer->cancelled = true;
    entry->timers.clear();
    if (entry->update) {
        entry->update->cancelled = true;
        updates_.erase(std::remove(updates_.begin(), updates_.end(), entry->update), updates_.end());
        entry->update.reset();
    }
    releaseEntryIfEmpty(target);
}

void Scheduler::unscheduleAll() {
    // Targets are copied out first, because each unscheduling removes an entry from entryOrder_
    // and would upset a loop over it.
    std::vector<Ref*> targets;
    targets.reserve(entryOrder_.size());
    for (auto& entry : entryOrder_) targets.push_back(entry->target);
    for (Ref* target : targets) unscheduleAllForTarget(target);
}

// The flag lives in the entry: pausing a target with nothing scheduled has no effect, and the
// pause is forgotten once its last item is unscheduled.
void Scheduler::pauseTarget(Ref* target) {
    if (TargetEntry* entry = findEntry(target))
        entry->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (TargetEntry* entry = findEntry(target))
        entry->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
}

void Scheduler::update(float dt) {
    // With a scale of 0 the updates and zero-interval timers still run, given a dt of 0, while
    // timers with a positive interval stand still.
    dt *= timeScale_;
    ++frame_;
    bool outerUpdate = !updating_;
    updating_ = true;

    // Snapshots: call-backs may schedule and unschedule anything; cancelled entries are skipped.
    std::vector<std::shared_ptr<UpdateEntry>> nestedUpdates;
    std::vector<std::shared_ptr<UpdateEntry>>& updates = outerUpdate ? updateSnapshot_ : nestedUpdates;
    updates.assign(updates_.begin(), updates_.end());
    for (auto& update : updates) {
        // cancelled must be tested first, since owner may point to a destroyed entry once the
        // update is cancelled.
        if (update->cancelled || update->owner->paused)
            continue;
        Ref* target = update->target;
        // The function may unschedule its own target and so drop the scheduler's reference; this
        // one keeps the target alive until the call returns.
        target->retain();
        update->function(dt);
        target->release();
    }
    updates.clear();

    std::vector<std::shared_ptr<TargetEntry>> nestedEntries;
    std::vector<std::shared_ptr<TargetEntry>>& entries = outerUpdate ? entrySnapshot_ : nestedEntries;
    entries.assign(entryOrder_.begin(), entryOrder_.end());
    // One snapshot buffer for all targets rather than an allocation per target.
    std::vector<std::shared_ptr<Timer>> nestedTimers;
    std::vector<std::shared_ptr<Timer>>& timers = outerUpdate ? timerSnapshot_ : nestedTimers;
    for (auto& entryPtr : entries) {
        TargetEntry& entry = *entryPtr;
        // An entry dropped earlier in this frame has no timers left, so this test also keeps the
        // loop away from a target that may already be destroyed.
        if (entry.paused || entry.timers.empty())
            continue;
        timers.assign(entry.timers.begin(), entry.timers.end());
        Ref* target = entry.target;
        target->retain();
        for (auto& timerPtr : timers) {
            Timer& timer = *timerPtr;
            // Tested again for each timer, because the call-back before it may have cancelled this
            // one or paused the whole target.
            if (timer.cancelled || entry.paused || timer.madeInFrame == frame_)
                continue;
            timer.elapsed += dt;
            // The first run waits for the delay if there is one, otherwise for a full interval;
            // later runs wait for the interval.
            float threshold = timer.waitingForDelay ? timer.delay : timer.interval;
            if (timer.elapsed < threshold)
                continue;
            float elapsed = timer.elapsed;
            // Time beyond the threshold is not carried over. With interval 0.5 and a dt of 0.2 the
            // timer runs on the third frame, receives about 0.6 and counts from 0 again.
            timer.elapsed = 0.f;
            timer.waitingForDelay = false;
            ++timer.runs;
            // repeat counts the runs after the first: with repeat 2, runs reaches 3 on the last
            // one.
            bool last = timer.repeat != REPEAT_FOREVER && timer.runs > timer.repeat;
            // Done before the call, so that the call-back can schedule the same selector afresh
            // instead of finding it still scheduled. The snapshot keeps the timer alive, and the
            // retain above keeps the target.
            if (last)
                unschedule(timer.selector, target);
            (target->*timer.selector)(elapsed);
        }
        target->release();
    }
    timers.clear();
    entries.clear();
    if (outerUpdate)
        updating_ = false;
}

}  // namespace engine
