#pragma once

#include <cstddef>
#include <cstdint>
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
    // A target's actions: the first few inside the entry itself, so that a frame reads one contiguous
    // array of entries rather than a separate list per node.
    class ActionList {
    public:
        ActionList() = default;
        ActionList(ActionList&& other) noexcept;
        ActionList& operator=(ActionList&& other) noexcept;
        ActionList(const ActionList&) = delete;
        ActionList& operator=(const ActionList&) = delete;
        ~ActionList() {
            if (data_ != inline_)
                delete[] data_;
        }

        std::size_t size() const { return size_; }
        Action* operator[](std::size_t i) const { return data_[i]; }
        void set(std::size_t i, Action* action) { data_[i] = action; }
        bool contains(const Action* action) const;
        // The first action, or null (also where it was removed during a frame).
        Action* first() const { return size_ ? data_[0] : nullptr; }
        void push_back(Action* action);
        void erase(std::size_t i);
        void eraseNulls();

    private:
        static constexpr std::uint32_t kInline = 2;  // most nodes run one or two; an entry is then 48 bytes
        // inline_ until the list outgrows it, then an array of its own: one pointer to follow either way.
        Action** data_ = inline_;
        Action* inline_[kInline] = {};
        std::uint32_t size_ = 0, capacity_ = kInline;
    };

    struct TargetEntry {
        Node* target = nullptr;  // retained while the entry is live
        bool paused = false;
        bool dead = false;
        bool holes = false;
        std::uint32_t live = 0;
        ActionList actions;  // retained; null where one was removed during a frame
    };

    TargetEntry* findEntry(Node* target);
    const TargetEntry* findEntry(Node* target) const;
    std::size_t findIndex(Node* target) const;
    bool isRunningElsewhere(Action* action, Node* target) const;
    void removeAt(std::size_t entryIndex, std::size_t index);
    void dropEntryIfEmpty(std::size_t entryIndex);
    // Erases what was removed while a frame was being stepped (nothing is erased under the loop).
    void compact(TargetEntry& entry);
    void compactOrder();
    // Drops the references whose release waited for the end of the frame's loop.
    void releaseDeferred();
    void releaseNowOrLater(Ref* object);

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::unordered_map<Node*, std::size_t> index_;  // live entries by target: their place in entries_
    // In the order targets came; may grow (and move) while a frame is stepped, so the loop holds indexes.
    std::vector<TargetEntry> entries_;
    // Removed actions and dropped targets while a frame is stepped: released once the loop is done, so
    // the loop needs no reference of its own on what it steps.
    std::vector<Ref*> deferred_;
    int updating_ = 0;
    std::size_t deadEntries_ = 0;  // in entries_, not yet erased
    bool holes_ = false;           // some entry has removed actions left to erase
};

}  // namespace engine
