#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

namespace engine {

// The growing array a batch collects its vertices or indices in. Unlike a vector it hands out room
// for a whole quad at once, unfilled, and keeps its storage between frames: a sprite's draw appends
// with one bounds check and one copy instead of a range insert.
template <typename T>
class BatchBuffer {
    static_assert(std::is_trivially_copyable<T>::value, "copied as bytes");

public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return storage_.data(); }
    const T* data() const { return storage_.data(); }
    T& operator[](std::size_t i) { return storage_[i]; }
    const T& operator[](std::size_t i) const { return storage_[i]; }
    void clear() { size_ = 0; }

    // Room for `count` more at the end, to be written by the caller.
    T* extend(std::size_t count) {
        if (size_ + count > storage_.size())
            storage_.resize(std::max(size_ + count, storage_.size() * 2));
        T* at = storage_.data() + size_;
        size_ += count;
        return at;
    }
    void append(const T* from, std::size_t count) {
        if (count)
            std::memcpy(static_cast<void*>(extend(count)), from, count * sizeof(T));
    }
    void push_back(const T& value) { *extend(1) = value; }

private:
    std::vector<T> storage_;  // its size is the capacity; size_ of it are in use
    std::size_t size_ = 0;
};

}  // namespace engine
