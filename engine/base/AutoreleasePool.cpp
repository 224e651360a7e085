#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
    // Never destroyed: objects may still be autoreleased during static destruction.
    static auto* pool = new AutoreleasePool();
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (!object)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    clearing_ = true;
    // Destructors may autorelease further objects; keep going until nothing is left.
    for (;;) {
        std::vector<Ref*> batch;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            batch.swap(objects_);
        }
        if (batch.empty())
            break;
        // Released outside the lock: destructors may autorelease.
        for (Ref* object : batch) object->release();
    }
    clearing_ = false;
}

std::size_t AutoreleasePool::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return objects_.size();
}

bool AutoreleasePool::contains(const Ref* object) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
