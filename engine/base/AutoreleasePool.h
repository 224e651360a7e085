#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

class Ref;

// Objects whose creator handed over its reference with autorelease(). Director::mainLoop clears the pool
// at the end of every frame; an object nobody retained by then is deleted. Meant for the GL thread; the
// pool is locked so that a stray autorelease from another thread cannot corrupt it.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every pooled object once. Objects autoreleased by destructors that run during the clear
    // are released in the same call, so the pool is empty afterwards.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const;
    bool isClearing() const { return clearing_; }

private:
    mutable std::mutex mutex_;
    std::vector<Ref*> objects_;
    bool clearing_ = false;
};

}  // namespace engine
