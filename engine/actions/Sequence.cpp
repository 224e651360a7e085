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
    for (FiniteTimeAction* action : actions_) action->release();
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.f;
    for (FiniteTimeAction* action : actions) {
        if (!action)
            continue;
        action->retain();
        actions_.push_back(action);
        startTimes_.push_back(total);
        total += action->getDuration();
    }
    if (actions_.empty())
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
    if (currentStarted_ && current_ < actions_.size())
        actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = target_;
    if (!target)
        return;
    double now = static_cast<double>(t) * duration_;
    // Every check of target_ below: a call-back may have stopped this sequence (or removed its node).
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        double start = startTimes_[current_];
        double length = action->getDuration();
        if (t < 1.f && now + kTimeTolerance < start)
            break;
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(target);
            if (!target_)
                return;
        }
        if (t >= 1.f || now + kTimeTolerance >= start + length) {
            action->update(1.f);
            if (!target_)
                return;
            action->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        action->update(static_cast<float>((now - start) / length));
        break;
    }
}

}  // namespace engine
