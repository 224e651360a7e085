#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Slot {
    Action* action = nullptr;  // retained; null once removed
};

struct ActionManager::TargetEntry {
    Node* target = nullptr;  // retained while the entry exists
    bool paused = false;
    std::vector<std::shared_ptr<Slot>> slots;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::TargetEntry* ActionManager::findEntry(Node* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() ? nullptr : it->second.get();
}

bool ActionManager::isRunningElsewhere(Action* action, Node* target) const {
    Node* owner = action->getOriginalTarget();
    if (!owner || owner == target)
        return false;
    const TargetEntry* entry = findEntry(owner);
    if (!entry)
        return false;
    for (const auto& slot : entry->slots)
        if (slot->action == action)
            return true;
    return false;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    if (isRunningElsewhere(action, target)) {
        // It holds one target's state; a second would leave it stepped twice and never removed.
        logWarning("ActionManager: an action already running on another node is not started again");
        return;
    }
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        auto created = std::make_shared<TargetEntry>();
        created->target = target;
        created->paused = paused;
        target->retain();
        entries_[target] = created;
        order_.push_back(created);
        entry = created.get();
    }
    for (const auto& slot : entry->slots) {
        if (slot->action == action)
            return;  // already running here
    }
    auto slot = std::make_shared<Slot>();
    slot->action = action;
    action->retain();
    entry->slots.push_back(slot);
    action->startWithTarget(target);
}

void ActionManager::removeSlot(TargetEntry* entry, std::size_t index) {
    std::shared_ptr<Slot> slot = entry->slots[index];
    entry->slots.erase(entry->slots.begin() + static_cast<std::ptrdiff_t>(index));
    Action* action = slot->action;
    slot->action = nullptr;
    if (action) {
        action->stop();
        action->release();
    }
}

void ActionManager::dropEntryIfEmpty(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end() || !it->second->slots.empty())
        return;
    std::shared_ptr<TargetEntry> keep = it->second;
    entries_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), keep), order_.end());
    target->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    Node* target = action->getOriginalTarget();
    auto it = entries_.find(target);
    if (it == entries_.end())
        return;
    // Kept alive: an action's stop() may reach back into the manager.
    std::shared_ptr<TargetEntry> keep = it->second;
    TargetEntry* entry = keep.get();
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i]->action == action) {
            removeSlot(entry, i);
            break;
        }
    }
    dropEntryIfEmpty(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end() || tag == Action::INVALID_TAG)
        return;
    std::shared_ptr<TargetEntry> keep = it->second;
    TargetEntry* entry = keep.get();
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i]->action && entry->slots[i]->action->getTag() == tag) {
            removeSlot(entry, i);
            break;
        }
    }
    dropEntryIfEmpty(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end())
        return;
    std::shared_ptr<TargetEntry> keep = it->second;
    TargetEntry* entry = keep.get();
    target->retain();
    // stop() of one action may remove others; take them from the back one at a time.
    while (!entry->slots.empty()) removeSlot(entry, entry->slots.size() - 1);
    dropEntryIfEmpty(target);
    target->release();
}

void ActionManager::removeAllActions() {
    std::vector<std::shared_ptr<TargetEntry>> entries = order_;
    for (auto& entry : entries) removeAllActionsFromTarget(entry->target);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    TargetEntry* entry = findEntry(target);
    if (!entry || tag == Action::INVALID_TAG)
        return nullptr;
    for (const auto& slot : entry->slots)
        if (slot->action && slot->action->getTag() == tag)
            return slot->action;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    TargetEntry* entry = findEntry(target);
    return entry ? entry->slots.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target))
        entry->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    std::vector<std::shared_ptr<TargetEntry>> entries = order_;
    // One snapshot buffer for the whole frame: a copy per node would cost an allocation each.
    std::vector<std::shared_ptr<Slot>> slots;
    for (auto& entryPtr : entries) {
        TargetEntry& entry = *entryPtr;
        if (entry.paused || entry.slots.empty())
            continue;
        Node* target = entry.target;
        target->retain();
        slots.assign(entry.slots.begin(), entry.slots.end());
        for (auto& slot : slots) {
            Action* action = slot->action;
            if (!action || entry.paused)
                continue;
            action->retain();
            action->step(dt);
            if (slot->action == action && action->isDone())
                removeAction(action);
            action->release();
        }
        target->release();
    }
}

}  // namespace engine
