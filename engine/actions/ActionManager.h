#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Steps every running action once a frame. Targets and actions are kept alive while they run, so an
// action's call-back may stop actions or remove its own node; a removed action is stopped and never
// stepped again. Pausing a target pauses that node's actions only.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    std::size_t numberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    void update(float dt);

private:
    struct Slot;
    struct TargetEntry;

    TargetEntry* findEntry(Node* target) const;
    bool isRunningElsewhere(Action* action, Node* target) const;
    void removeSlot(TargetEntry* entry, std::size_t index);
    void dropEntryIfEmpty(Node* target);

    std::unordered_map<Node*, std::shared_ptr<TargetEntry>> entries_;
    std::vector<std::shared_ptr<TargetEntry>> order_;
};

}  // namespace engine
