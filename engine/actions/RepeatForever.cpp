/*
 * Steps an inner interval action and restarts it on the same node whenever it is done. The inner
 * action is retained and must not be null.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/actions/ActionInterval.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    RepeatForever* created = new RepeatForever();
    return autoreleasedIfInitialised(created, created->initWithAction(action));
}

RepeatForever::~RepeatForever() {
    if (inner_)
        inner_->release();
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action)
        return false;
    assignRetained(inner_, action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_)
        inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    if (!target)
        return;
    inner_->step(dt);
    // The step may have stopped this action, which clears target_; restarting then would bring it
    // back to life.
    if (target_ && inner_->isDone())
        restart(target);
}

void RepeatForever::restart(Node* target) {
    // Read before the restart: 1.25 seconds into a 1 second action leaves 0.25 for the next run.
    double overshoot = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target);
    if (overshoot > 0.0 && inner_->getDuration() > 0.f)
        inner_->step(static_cast<float>(overshoot));
}

}  // namespace engine
