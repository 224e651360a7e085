#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Removing never erases while a frame is being stepped: a removed action leaves a hole and a dropped
// target is marked dead, both erased once the loop is done, and what they held is released then. The
// loop walks the entries by index (an action's call-back may add targets, moving the array) without
// a copy of them, and a target's removal costs no search through every target.

// --- ActionList

ActionManager::ActionList::ActionList(ActionList&& other) noexcept { *this = std::move(other); }

ActionManager::ActionList& ActionManager::ActionList::operator=(ActionList&& other) noexcept {
    if (this == &other)
        return *this;
    if (data_ != inline_)
        delete[] data_;
    std::copy(other.inline_, other.inline_ + kInline, inline_);
    data_ = other.data_ == other.inline_ ? inline_ : other.data_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.data_ = other.inline_;
    other.size_ = 0;
    other.capacity_ = kInline;
    return *this;
}

bool ActionManager::ActionList::contains(const Action* action) const {
    return std::find(data_, data_ + size_, action) != data_ + size_;
}

void ActionManager::ActionList::push_back(Action* action) {
    if (size_ == capacity_) {
        const std::uint32_t capacity = capacity_ * 2;
        auto** grown = new Action*[capacity];
        std::copy(data_, data_ + size_, grown);
        if (data_ != inline_)
            delete[] data_;
        data_ = grown;
        capacity_ = capacity;
    }
    data_[size_++] = action;
}

void ActionManager::ActionList::erase(std::size_t i) {
    std::copy(data_ + i + 1, data_ + size_, data_ + i);
    --size_;
}

void ActionManager::ActionList::eraseNulls() {
    size_ = static_cast<std::uint32_t>(std::remove(data_, data_ + size_, nullptr) - data_);
}

// --- ActionManager

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

std::size_t ActionManager::findIndex(Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? kNone : it->second;
}

ActionManager::TargetEntry* ActionManager::findEntry(Node* target) {
    std::size_t i = findIndex(target);
    return i == kNone ? nullptr : &entries_[i];
}

const ActionManager::TargetEntry* ActionManager::findEntry(Node* target) const {
    std::size_t i = findIndex(target);
    return i == kNone ? nullptr : &entries_[i];
}

bool ActionManager::isRunningElsewhere(Action* action, Node* target) const {
    Node* owner = action->getOriginalTarget();
    if (!owner || owner == target)
        return false;
    const TargetEntry* entry = findEntry(owner);
    return entry && entry->actions.contains(action);
}

void ActionManager::releaseNowOrLater(Ref* object) {
    if (updating_ > 0)
        deferred_.push_back(object);
    else
        object->release();
}

void ActionManager::releaseDeferred() {
    // Releasing may destroy objects whose destructors come back here; those release at once.
    while (!deferred_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(deferred_);
        for (Ref* object : batch) object->release();
        if (deferred_.empty()) {
            // Keep the buffer: frames that remove actions then allocate nothing for it.
            batch.clear();
            deferred_.swap(batch);
            break;
        }
    }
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
        index_[target] = entries_.size();
        entries_.emplace_back();
        entry = &entries_.back();
        entry->target = target;
        entry->paused = paused;
        target->retain();
    }
    if (entry->actions.contains(action))
        return;  // already running here
    action->retain();
    entry->actions.push_back(action);
    ++entry->live;
    action->startWithTarget(target);
}

void ActionManager::removeAt(std::size_t entryIndex, std::size_t index) {
    TargetEntry& entry = entries_[entryIndex];
    Action* action = entry.actions[index];
    if (!action)
        return;
    if (updating_ > 0) {
        entry.actions.set(index, nullptr);
        entry.holes = true;
        holes_ = true;
    } else {
        entry.actions.erase(index);
    }
    --entry.live;
    // stop() may come back here and add or remove anything (moving entries_): entry is not used after.
    action->stop();
    releaseNowOrLater(action);
}

void ActionManager::dropEntryIfEmpty(std::size_t entryIndex) {
    TargetEntry& entry = entries_[entryIndex];
    if (entry.dead || entry.live > 0)
        return;
    entry.dead = true;
    Node* target = entry.target;
    index_.erase(target);
    entry.target = nullptr;
    ++deadEntries_;
    // Erased in bulk: one at a time, a screen of many nodes leaving would cost a pass over all targets
    // for each of them.
    if (deadEntries_ > 64 && deadEntries_ * 2 > entries_.size())
        compactOrder();
    releaseNowOrLater(target);
}

void ActionManager::compact(TargetEntry& entry) {
    if (!entry.holes || updating_ > 0)
        return;
    entry.actions.eraseNulls();
    entry.holes = false;
}

void ActionManager::compactOrder() {
    if (deadEntries_ == 0 || updating_ > 0)
        return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const TargetEntry& e) { return e.dead; }),
                   entries_.end());
    for (std::size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].target] = i;
    deadEntries_ = 0;
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    std::size_t e = findIndex(action->getOriginalTarget());
    if (e == kNone)
        return;
    const ActionList& actions = entries_[e].actions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] == action) {
            removeAt(e, i);
            break;
        }
    }
    // The action's stop() may have changed the entries: look the target up again.
    e = findIndex(action->getOriginalTarget());
    if (e != kNone)
        dropEntryIfEmpty(e);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    std::size_t e = findIndex(target);
    if (e == kNone || tag == Action::INVALID_TAG)
        return;
    const ActionList& actions = entries_[e].actions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] && actions[i]->getTag() == tag) {
            removeAt(e, i);
            break;
        }
    }
    e = findIndex(target);
    if (e != kNone)
        dropEntryIfEmpty(e);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (findIndex(target) == kNone)
        return;
    target->retain();
    // stop() of one action may remove or add others (and move the entries); take them from the back
    // one at a time, finding the entry again each time.
    for (;;) {
        std::size_t e = findIndex(target);
        if (e == kNone || entries_[e].live == 0)
            break;
        const ActionList& actions = entries_[e].actions;
        std::size_t i = actions.size();
        while (i > 0 && !actions[i - 1]) --i;
        if (i == 0)
            break;
        removeAt(e, i - 1);
    }
    std::size_t e = findIndex(target);
    if (e != kNone) {
        compact(entries_[e]);
        dropEntryIfEmpty(e);
    }
    target->release();
}

void ActionManager::removeAllActions() {
    ++updating_;  // one compaction at the end, not one per target
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        if (!entries_[i].dead)
            removeAllActionsFromTarget(entries_[i].target);
    }
    --updating_;
    if (updating_ == 0) {
        for (TargetEntry& entry : entries_) compact(entry);
        holes_ = false;
        compactOrder();
        releaseDeferred();
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    const TargetEntry* entry = findEntry(target);
    if (!entry || tag == Action::INVALID_TAG)
        return nullptr;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        Action* action = entry->actions[i];
        if (action && action->getTag() == tag)
            return action;
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    const TargetEntry* entry = findEntry(target);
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
    const TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
}

namespace {
// How many targets ahead of the loop a target's node and first action are fetched into the cache:
// each is a separate object, else a wait on memory at every step.
constexpr std::size_t kAhead = 4;
}  // namespace

void ActionManager::update(float dt) {
    ++updating_;
    // Targets and actions that come during the frame are stepped from the next one. Nothing erases
    // under the loop, so indexes stay valid; the array itself may move (a call-back adding a target),
    // so an entry is read again after every step.
    const std::size_t targets = entries_.size();
    for (std::size_t i = 0; i < targets; ++i) {
        if (i + kAhead < targets) {
            const TargetEntry& ahead = entries_[i + kAhead];
            __builtin_prefetch(ahead.target);
            __builtin_prefetch(ahead.actions.first());
        }
        const TargetEntry* entry = &entries_[i];
        if (entry->dead || entry->paused || entry->live == 0)
            continue;
        const std::size_t count = entry->actions.size();
        for (std::size_t j = 0; j < count; ++j) {
            Action* action = entry->actions[j];
            if (!action)
                continue;
            action->step(dt);
            entry = &entries_[i];
            // Removed during its step: stopped already, released after the loop.
            if (!action->isEndless() && entry->actions[j] == action && action->isDone()) {
                removeAt(i, j);
                dropEntryIfEmpty(i);
                entry = &entries_[i];
            }
            if (entry->dead || entry->paused)
                break;
        }
    }
    --updating_;
    if (updating_ == 0) {
        if (holes_)
            for (TargetEntry& entry : entries_) compact(entry);
        holes_ = false;
        compactOrder();
        releaseDeferred();
    }
}

}  // namespace engine
