/*
 * Runs several actions side by side on one node, turning the shared progress into each child's
 * own. initWithActions retains the children and takes the longest duration as the total.
 * startWithTarget resets the finished_ flags, and update and stop use them to skip children that
 * are already stopped.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <vector>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    Spawn* action = new Spawn();
    return autoreleasedIfInitialised(action, action->initWithActions(actions));
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_) action->release();
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.f;
    for (FiniteTimeAction* action : actions) {
        // Null entries are skipped; a list with nothing else in it fails initialisation.
        if (!action)
            continue;
        action->retain();
        actions_.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    if (actions_.empty())
        return false;
    ActionInterval::initWithDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) {
        action->startWithTarget(target);
        if (!target_)
            return;
    }
}

void Spawn::stop() {
    // finished_ is empty until the first start, so the second bound keeps an earlier stop from
    // reading past its end.
    for (std::size_t i = 0; i < actions_.size() && i < finished_.size(); ++i) {
        if (!finished_[i]) {
            // Set before the call, so that a nested stop() skips this child.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!target_)
        return;
    double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i])
            continue;
        double length = actions_[i]->getDuration();
        // With a duration of 4 and a child of 2, t = 0.25 gives now = 1 and local = 0.5; from t =
        // 0.5 on the child is complete. At t >= 1 each remaining child gets exactly 1, whatever
        // rounding did to now. A zero-length child completes on the first update.
        float local = (t >= 1.f || length <= 0.0 || now >= length) ? 1.f : static_cast<float>(now / length);
        actions_[i]->update(local);
        if (!target_)
            return;
        if (local >= 1.f) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

}  // namespace engine
