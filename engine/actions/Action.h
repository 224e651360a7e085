#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something a node runs over time, driven by the ActionManager. Actions are single-use: one target at a time.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ~Action() override;

    virtual void startWithTarget(Node* target);
    // Ends the action; the target is forgotten. Safe to call more than once.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt);
    // Sets the state for progress t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Never done (isDone() is always false): the action manager does not ask after each step.
    bool isEndless() const { return endless_; }

protected:
    Action();

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
    bool endless_ = false;  // set by an action whose isDone() is false for good
};

}  // namespace engine
