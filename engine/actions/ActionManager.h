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
    struct TargetEntry;

    TargetEntry* findEntry(Node* target) const;
    bool isRunningElsewhere(Action* action, Node* target) const;
    void removeAt(TargetEntry* entry, std::size_t index);
    void dropEntryIfEmpty(TargetEntry* entry);
    // Erases what was removed while a frame was being stepped (nothing is erased under the loop).
    void compact(TargetEntry* entry);
    void compactOrder();

    std::unordered_map<Node*, TargetEntry*> entries_;    // live entries
    std::vector<std::unique_ptr<TargetEntry>> order_;     // in the order targets came; owns entries
    int updating_ = 0;
    std::size_t deadEntries_ = 0;  // in order_, not yet erased
    bool holes_ = false;           // some entry has removed actions left to erase
};

}  // namespace engine
