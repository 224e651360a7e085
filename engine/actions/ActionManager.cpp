#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Removing never erases while a frame is being stepped: a removed action leaves a hole and a dropped
// target is marked dead, both erased once the loop is done. The loop then walks the lists by index
// without a copy of them, and a target's removal costs no search through every target.
struct ActionManager::TargetEntry {
    Node* target = nullptr;  // retained while the entry is live
    bool paused = false;
    bool dead = false;
    bool holes = false;
    std::size_t live = 0;
    std::vector<Action*> actions;  // retained; null where one was removed during a frame
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::TargetEntry* ActionManager::findEntry(Node* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() ? nullptr : it->second;
}

bool ActionManager::isRunningElsewhere(Action* action, Node* target) const {
    Node* owner = action->getOriginalTarget();
    if (!owner || owner == target)
        return false;
    const TargetEntry* entry = findEntry(owner);
    return entry && std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end();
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
        order_.push_back(std::make_unique<TargetEntry>());
        entry = order_.back().get();
        entry->target = target;
        entry->paused = paused;
        target->retain();
        entries_[target] = entry;
    }
    if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end())
        return;  // already running here
    action->retain();
    entry->actions.push_back(action);
    ++entry->live;
    action->startWithTarget(target);
}

void ActionManager::removeAt(TargetEntry* entry, std::size_t index) {
    Action* action = entry->actions[index];
    if (!action)
        return;
    if (updating_ > 0) {
        entry->actions[index] = nullptr;
        entry->holes = true;
        holes_ = true;
    } else {
        entry->actions.erase(entry->actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    --entry->live;
    action->stop();
    action->release();
}

void ActionManager::dropEntryIfEmpty(TargetEntry* entry) {
    if (entry->dead || entry->live > 0)
        return;
    entry->dead = true;
    entries_.erase(entry->target);
    Node* target = entry->target;
    entry->target = nullptr;
    ++deadEntries_;
    // Erased in bulk: one at a time, a screen of many nodes leaving would cost a pass over all targets
    // for each of them.
    if (deadEntries_ > 64 && deadEntries_ * 2 > order_.size())
        compactOrder();
    target->release();
}

void ActionManager::compact(TargetEntry* entry) {
    if (!entry->holes || updating_ > 0)
        return;
    entry->actions.erase(std::remove(entry->actions.begin(), entry->actions.end(), nullptr), entry->actions.end());
    entry->holes = false;
}

void ActionManager::compactOrder() {
    if (deadEntries_ == 0 || updating_ > 0)
        return;
    order_.erase(std::remove_if(order_.begin(), order_.end(), [](const std::unique_ptr<TargetEntry>& e) {
                     return e->dead;
                 }),
                 order_.end());
    deadEntries_ = 0;
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    TargetEntry* entry = findEntry(action->getOriginalTarget());
    if (!entry)
        return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end())
        removeAt(entry, static_cast<std::size_t>(it - entry->actions.begin()));
    dropEntryIfEmpty(entry);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry || tag == Action::INVALID_TAG)
        return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(entry, i);
            break;
        }
    }
    dropEntryIfEmpty(entry);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry)
        return;
    target->retain();
    // stop() of one action may remove or add others; take them from the back one at a time.
    while (entry->live > 0) {
        std::size_t i = entry->actions.size();
        while (i > 0 && !entry->actions[i - 1]) --i;
        if (i == 0)
            break;
        removeAt(entry, i - 1);
    }
    compact(entry);
    dropEntryIfEmpty(entry);
    target->release();
}

void ActionManager::removeAllActions() {
    ++updating_;  // one compaction at the end, not one per target
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n && i < order_.size(); ++i) {
        TargetEntry* entry = order_[i].get();
        if (!entry->dead)
            removeAllActionsFromTarget(entry->target);
    }
    --updating_;
    if (updating_ == 0) {
        for (auto& entry : order_) compact(entry.get());
        holes_ = false;
    }
    compactOrder();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    TargetEntry* entry = findEntry(target);
    if (!entry || tag == Action::INVALID_TAG)
        return nullptr;
    for (Action* action : entry->actions)
        if (action && action->getTag() == tag)
            return action;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    TargetEntry* entry = findEntry(target);
    return entry ? entry->live : 0;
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
    ++updating_;
    // Targets and actions that come during the frame are stepped from the next one.
    const std::size_t targets = order_.size();
    for (std::size_t i = 0; i < targets; ++i) {
        TargetEntry* entry = order_[i].get();
        if (entry->dead || entry->paused || entry->live == 0)
            continue;
        Node* target = entry->target;
        target->retain();
        const std::size_t count = entry->actions.size();
        for (std::size_t j = 0; j < count && !entry->dead && !entry->paused; ++j) {
            Action* action = entry->actions[j];
            if (!action)
                continue;
            action->retain();
            action->step(dt);
            if (entry->actions[j] == action && action->isDone())
                removeAction(action);
            action->release();
        }
        target->release();
    }
    --updating_;
    if (updating_ == 0) {
        if (holes_)
            for (std::size_t i = 0; i < order_.size(); ++i) compact(order_[i].get());
        holes_ = false;
        compactOrder();
    }
}

}  // namespace engine
