#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Selectors.h"

namespace engine {

class Ref;

// Named notifications to observers (target + selector). An observer registered with an object only hears
// posts from that object (or posts without one). Observers may register and unregister while a post is
// being delivered: those removed are not called any more, those added hear the next post.
class NotificationCenter {
public:
    static NotificationCenter* shared();

    // The same target, selector and name is registered once.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* object);
    std::size_t observerCount() const { return observers_.size(); }

private:
    struct Observer;
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
