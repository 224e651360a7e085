/*
 * Calls registered observers synchronously, in order of registration, when a notification with
 * their name is posted. Posting walks a copy of observers_, so callbacks may add or remove
 * observers meanwhile; the copy shares its records with the list, and their removed flag stops
 * delivery to an observer taken out during a post. Nothing is locked, so calls must not overlap
 * between threads. Targets are not retained while registered and must be removed before they are
 * deleted.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

struct NotificationCenter::Observer {
    Ref* target = nullptr;
    SEL_CallFuncO selector = nullptr;
    std::string name;
    // Null accepts posts about any object.
    Ref* object = nullptr;
    bool removed = false;
};

NotificationCenter* NotificationCenter::shared() {
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name,
                                     Ref* object) {
    if (!target || !selector)
        return;
    // The object is not compared: registering the same target, selector and name with another
    // object changes nothing, and the first object stays the filter.
    for (const auto& observer : observers_)
        if (observer->target == target && observer->selector == selector && observer->name == name)
            return;
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->selector = selector;
    observer->name = name;
    observer->object = object;
    observers_.push_back(observer);
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const std::shared_ptr<Observer>& o) {
                                        if (o->target != target || o->name != name)
                                            return false;
                                        // Erasing alone would not reach a post in progress, whose
                                        // copy still holds this record.
                                        o->removed = true;
                                        return true;
                                    }),
                     observers_.end());
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const std::shared_ptr<Observer>& o) {
                                        if (o->target != target)
                                            return false;
                                        o->removed = true;
                                        ++removed;
                                        return true;
                                    }),
                     observers_.end());
    return removed;
}

void NotificationCenter::postNotification(const std::string& name) {
    postNotification(name, nullptr);
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Observers added by a callback are not in this copy and first hear the next post.
    std::vector<std::shared_ptr<Observer>> snapshot = observers_;
    for (auto& observer : snapshot) {
        if (observer->removed || observer->name != name)
            continue;
        // Filters only when both sides name an object: an observer of A hears posts about A or
        // about nothing, but not about B.
        if (observer->object && object && observer->object != object)
            continue;
        Ref* target = observer->target;
        // Keeps the target alive until its callback returns, even if the callback drops the last
        // other reference.
        target->retain();
        (target->*(observer->selector))(object);
        target->release();
    }
}

}  // namespace engine
