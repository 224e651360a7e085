#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs its actions one after the other; instant ones run when their turn comes, even at progress 0.
// If a call-back inside it stops the sequence (or removes its node), nothing after the call-back runs.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped; null when no action is left.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // Starts, finishes and moves on between actions as far as progress t reaches.
    __attribute__((noinline)) void advance(float t);

    // What most frames read comes first, right after the base's timing, to share its cache lines:
    // parts_[current_] while it is started, with its span in the sequence's time.
    FiniteTimeAction* running_ = nullptr;
    double runningStart_ = 0.0;
    double runningEnd_ = 0.0;
    float runningPerSecond_ = 0.f;
    bool currentStarted_ = false;
    std::size_t current_ = 0;
    // Each action with the time it starts at, side by side: a frame reads one array, not two.
    struct Part {
        FiniteTimeAction* action;
        float start;
    };
    std::vector<Part> parts_;
};

}  // namespace engine
