#pragma once

namespace engine {

// Intrusive reference count shared by every engine object. A new object starts with one
// reference owned by its creator; autorelease() hands that reference to the current pool,
// which gives it back at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++referenceCount_; }
    // Drops one reference; the object deletes itself when none is left.
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref();

private:
    unsigned referenceCount_ = 1;
};

// Convenience for members that hold a reference: retains the new value before releasing the old one,
// so assigning an object to itself is safe.
template <typename T>
void assignRetained(T*& slot, T* value) {
    if (slot == value)
        return;
    if (value)
        value->retain();
    if (slot)
        slot->release();
    slot = value;
}

// The end of two-phase creation: an object whose init succeeded goes to the pool and is returned;
// one whose init failed is deleted and null is returned. Deleted as a Ref, so that a class may keep
// its destructor protected.
template <typename T>
T* autoreleasedIfInitialised(T* object, bool initialised) {
    if (!initialised) {
        delete static_cast<Ref*>(object);
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
