/*
 * Maps the progress of the whole onto runs of one retained inner action. update() finishes the
 * runs that progress has passed, then updates the current one. A large step can therefore complete
 * several runs, each started, brought to 1 and stopped.
 */
#include "engine/actions/Repeat.h"

namespace engine {
namespace {
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    Repeat* created = new Repeat();
    return autoreleasedIfInitialised(created, created->initWithAction(action, times));
}

Repeat::~Repeat() {
    if (inner_)
        inner_->release();
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action || times == 0)
        return false;
    assignRetained(inner_, action);
    times_ = times;
    ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    // Only a started run is stopped, so the inner action isn't stopped twice.
    if (innerRunning_)
        inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = target_;
    if (!target)
        return;
    // With 3 times, t 0.5 gives 1.5: the first run finishes and the second is updated at 0.5.
    double runs = static_cast<double>(t) * times_;
    while (completed_ < times_) {
        if (!innerRunning_) {
            // Set before the start, so that a stop() from inside it reaches the inner action.
            innerRunning_ = true;
            inner_->startWithTarget(target);
            if (!target_)
                return;
        }
        double local = runs - completed_;
        if (t >= 1.f || local + kTimeTolerance >= 1.0) {
            inner_->update(1.f);
            if (!target_)
                return;
            inner_->stop();
            innerRunning_ = false;
            ++completed_;
            continue;
        }
        inner_->update(static_cast<float>(local < 0.0 ? 0.0 : local));
        break;
    }
}

}  // namespace engine
