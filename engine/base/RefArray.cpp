/*
 * Keeps an ordered vector of pointers with one reference for each slot: adding retains, removing
 * releases, and exchanging only swaps. An object stored twice therefore holds two references here.
 * Removals take the pointer out of the vector before releasing it, because the release may run a
 * destructor that looks at this array.
 */
#include "engine/base/RefArray.h"

#include <algorithm>
#include <utility>

namespace engine {

RefArray* RefArray::create() {
    RefArray* array = new RefArray();
    array->autorelease();
    return array;
}

RefArray::RefArray() = default;

RefArray::~RefArray() {
    removeAllObjects();
}

std::size_t RefArray::indexOfObject(const Ref* object) const {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? npos : static_cast<std::size_t>(it - objects_.begin());
}

void RefArray::addObject(Ref* object) {
    if (!object)
        return;
    object->retain();
    objects_.push_back(object);
}

void RefArray::insertObject(Ref* object, std::size_t index) {
    if (!object)
        return;
    object->retain();
    if (index >= objects_.size())
        objects_.push_back(object);
    else
        objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(index), object);
}

// Compares pointers, not contents; an object that is not in the array is ignored.
void RefArray::removeObject(Ref* object) {
    std::size_t index = indexOfObject(object);
    if (index != npos)
        removeObjectAtIndex(index);
}

void RefArray::removeObjectAtIndex(std::size_t index) {
    if (index >= objects_.size())
        return;
    Ref* object = objects_[index];
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
}

void RefArray::removeLastObject() {
    // The empty test matters: size() - 1 would wrap around to the largest index.
    if (!objects_.empty())
        removeObjectAtIndex(objects_.size() - 1);
}

void RefArray::removeAllObjects() {
    // Released after the array is empty: a destructor may look at this array.
    std::vector<Ref*> old;
    old.swap(objects_);
    for (Ref* object : old) object->release();
}

void RefArray::exchangeObjectAtIndex(std::size_t first, std::size_t second) {
    if (first < objects_.size() && second < objects_.size())
        std::swap(objects_[first], objects_[second]);
}

void RefArray::replaceObjectAtIndex(std::size_t index, Ref* object) {
    if (!object || index >= objects_.size())
        return;
    // Retained before the old element is released: if a slot is given the object it already holds,
    // and the array has the last reference, the other order would delete it.
    object->retain();
    Ref* old = objects_[index];
    objects_[index] = object;
    old->release();
}

}  // namespace engine
