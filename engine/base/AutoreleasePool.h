#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects whose creator handed over its reference with autorelease(). Director::mainLoop clears the pool
// at the end of every frame; an object nobody retained by then is deleted. Used on the GL thread only.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every pooled object once. Objects autoreleased by destructors that run during the clear
    // are released in the same call, so the pool is empty afterwards.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }
    bool isClearing() const { return clearing_; }

private:
    std::vector<Ref*> objects_;
    bool clearing_ = false;
};

}  // namespace engine
