#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Ordered array that holds a reference on each element. Out-of-range reads give null.
class RefArray : public Ref {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static RefArray* create();
    RefArray();
    ~RefArray() override;

    std::size_t count() const { return objects_.size(); }
    bool empty() const { return objects_.empty(); }
    Ref* objectAtIndex(std::size_t index) const {
        return index < objects_.size() ? objects_[index] : nullptr;
    }
    Ref* lastObject() const { return objects_.empty() ? nullptr : objects_.back(); }
    std::size_t indexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const { return indexOfObject(object) != npos; }

    // Null objects are ignored.
    void addObject(Ref* object);
    // An index past the end appends.
    void insertObject(Ref* object, std::size_t index);
    // Removes the first occurrence.
    void removeObject(Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectAtIndex(std::size_t first, std::size_t second);
    // Replaces the element at index (ignored when out of range or null).
    void replaceObjectAtIndex(std::size_t index, Ref* object);

    const std::vector<Ref*>& data() const { return objects_; }
    std::vector<Ref*>::const_iterator begin() const { return objects_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return objects_.end(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
