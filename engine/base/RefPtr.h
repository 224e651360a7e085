#pragma once

#include <utility>

namespace engine {

// One reference of an engine object held for as long as the handle lives: taken on assignment,
// given back on reset or destruction. For members that must outlive the frame's autorelease pool.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {  // NOLINT: a handle is made from a bare pointer on purpose
        if (object_)
            object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
            if (old)
                old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Retains the new object before the old one goes, so that handing a handle its own object is safe.
    void reset(T* object = nullptr) {
        if (object == object_)
            return;
        if (object)
            object->retain();
        T* old = std::exchange(object_, object);
        if (old)
            old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }  // NOLINT: reads like the pointer it holds

private:
    T* object_ = nullptr;
};

}  // namespace engine
