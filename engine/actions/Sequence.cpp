/*
 * Plays actions back to back on one timeline. Initialisation gives each action a start time, the
 * sum of the durations before it. update() turns progress into seconds and either updates the
 * running action directly or lets advance() finish and start actions. Just one action is started
 * at a time, and stop() ends that one.
 */
#include "engine/actions/Sequence.h"

#include <vector>

namespace engine {
namespace {
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    Sequence* action = new Sequence();
    return autoreleasedIfInitialised(action, action->initWithActions(actions));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

Sequence::~Sequence() {
    for (const Part& part : parts_) part.action->release();
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.f;
    parts_.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (!action)
            continue;
        action->retain();
        // Durations 1, 0 and 2 give starts 0, 1 and 1, and a total of 3.
        parts_.push_back({action, total});
        total += action->getDuration();
    }
    if (parts_.empty())
        return false;
    ActionInterval::initWithDuration(total);
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Earlier actions were stopped as they finished and later ones never started.
    if (currentStarted_ && current_ < parts_.size())
        parts_[current_].action->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!target_)
        return;
    // Most frames go on with the action already running: the same as the loop's first round in
    // advance(), kept apart so that this path needs no stack frame.
    if (currentStarted_ && t < 1.f) {
        double now = static_cast<double>(t) * duration_;
        if (now + kTimeTolerance >= runningStart_ && now + kTimeTolerance < runningEnd_) {
            running_->update(static_cast<float>((now - runningStart_) * runningPerSecond_));
            return;
        }
    }
    advance(t);
}

void Sequence::advance(float t) {
    Node* target = target_;
    // With durations 1, 0 and 2, t 0.5 is second 1.5: the first two finish and the third is
    // updated at 0.25.
    double now = static_cast<double>(t) * duration_;
    // Every check of target_ below: a call-back may have stopped this sequence (or removed its node).
    while (current_ < parts_.size()) {
        FiniteTimeAction* action = parts_[current_].action;
        double start = parts_[current_].start;
        double length = action->getDuration();
        // Progress 1 skips this check, so rounding in the start times can't leave an action out.
        if (t < 1.f && now + kTimeTolerance < start)
            break;
        if (!currentStarted_) {
            // Set before the start, so that a stop() made during it also stops this action.
            currentStarted_ = true;
            running_ = action;
            runningStart_ = start;
            runningEnd_ = start + length;
            runningPerSecond_ = length > 0.0 ? static_cast<float>(1.0 / length) : 0.f;
            action->startWithTarget(target);
            if (!target_)
                return;
        }
        if (t >= 1.f || now + kTimeTolerance >= start + length) {
            action->update(1.f);
            if (!target_)
                return;
            // Not reached if the update stopped the sequence, since stop() has then already
            // stopped this action.
            action->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        // The length is above zero here, as the check above has finished any action without
        // length.
        action->update(static_cast<float>((now - start) / length));
        break;
    }
}

}  // namespace engine
