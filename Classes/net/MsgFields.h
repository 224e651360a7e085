#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ByteBuffer.h"
#include "net/IMsgBody.h"

// The field kinds of the wire format and the one place where a body states its field order.
//
// A body lists its fields once, in wire order, inside QG_MSG_FIELDS(...) { f.i32(a); f.str(b); }.
// The same list drives reading and writing, so the two directions cannot drift apart.

// An owning list of heap records (each element is written with a marker byte before it).
template <class T>
class RecordList {
public:
    RecordList() = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;
    ~RecordList() { clear(); }

    void clear() {
        for (T* r : items_) delete r;
        items_.clear();
    }
    // Takes ownership.
    void push_back(T* record) { items_.push_back(record); }
    // Removes and deletes the element at index.
    void erase(std::size_t index) {
        delete items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* operator[](std::size_t i) const { return items_[i]; }
    T* at(std::size_t i) const { return i < items_.size() ? items_[i] : nullptr; }
    // A copy of the pointers; the records stay owned by the list.
    std::vector<T*> pointers() const { return items_; }
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};

// An owning optional record (one presence byte, then the record's fields).
template <class T>
class OptionalRecord {
public:
    T* get() const { return record_.get(); }
    T* operator->() const { return record_.get(); }
    explicit operator bool() const { return record_ != nullptr; }
    void reset(T* record = nullptr) { record_.reset(record); }

private:
    std::unique_ptr<T> record_;
};

namespace msgfields {

// Lists hold at most 32767 elements: their count is read back as a signed 16-bit value.
constexpr std::size_t kMaxListCount = 32767;

class Reader {
public:
    explicit Reader(ByteBuffer* b) : buf_(b) {}
    void i32(int32_t& v) { v = buf_->readInt(); }
    void u16(uint16_t& v) { v = static_cast<uint16_t>(buf_->readShort()); }
    void i16(int16_t& v) { v = buf_->readShort(); }
    void u8(uint8_t& v) { v = static_cast<uint8_t>(buf_->readByte()); }
    void str(std::string& v) { v = buf_->readUTF(); }
    void strList(std::vector<std::string>& v) {
        v.clear();
        const int n = count();
        for (int k = 0; k < n && !buf_->hasFailed(); ++k) v.push_back(buf_->readUTF());
    }
    void i32List(std::vector<int32_t>& v) {
        v.clear();
        const int n = count();
        for (int k = 0; k < n && !buf_->hasFailed(); ++k) v.push_back(buf_->readInt());
    }
    template <class T>
    void records(RecordList<T>& list) {
        list.clear();
        const int n = count();
        for (int k = 0; k < n && !buf_->hasFailed(); ++k) {
            buf_->readByte();  // marker: its value carries no meaning
            if (buf_->hasFailed())
                break;
            T* r = new T();
            r->read(buf_);
            list.push_back(r);
        }
    }
    template <class T>
    void optional(OptionalRecord<T>& field) {
        const int present = buf_->readByte();
        if (present == 0 || buf_->hasFailed()) {
            field.reset();
            return;
        }
        T* r = new T();
        r->read(buf_);
        field.reset(r);
    }

private:
    int count() {
        const int n = buf_->readShort();  // a count with its top bit set reads as empty
        return n < 0 ? 0 : n;
    }
    ByteBuffer* buf_;
};

class Writer {
public:
    explicit Writer(ByteBuffer* b) : buf_(b) {}
    void i32(const int32_t& v) { buf_->putInt(v); }
    void u16(const uint16_t& v) { buf_->putShort(v); }
    void i16(const int16_t& v) { buf_->putShort(static_cast<uint16_t>(v)); }
    void u8(const uint8_t& v) { buf_->putByte(v); }
    void str(const std::string& v) { buf_->putUTF(v); }
    void strList(const std::vector<std::string>& v) {
        const std::size_t n = clampCount(v.size());
        buf_->putShort(static_cast<uint16_t>(n));
        for (std::size_t k = 0; k < n; ++k) buf_->putUTF(v[k]);
    }
    void i32List(const std::vector<int32_t>& v) {
        const std::size_t n = clampCount(v.size());
        buf_->putShort(static_cast<uint16_t>(n));
        for (std::size_t k = 0; k < n; ++k) buf_->putInt(v[k]);
    }
    template <class T>
    void records(const RecordList<T>& list) {
        const std::size_t n = clampCount(list.size());
        buf_->putShort(static_cast<uint16_t>(n));
        ByteBuffer* b = buf_;
        for (std::size_t k = 0; k < n; ++k) {
            buf_->putByte(1);
            list[k]->write(&b);
        }
    }
    template <class T>
    void optional(const OptionalRecord<T>& field) {
        // A body that is sent always carries its record; an absent one goes out empty.
        buf_->putByte(1);
        ByteBuffer* b = buf_;
        if (field) {
            field->write(&b);
        } else {
            T empty;
            empty.write(&b);
        }
    }

private:
    // A longer list cannot be described by the count; the extra elements are not sent.
    static std::size_t clampCount(std::size_t n) { return n > kMaxListCount ? kMaxListCount : n; }
    ByteBuffer* buf_;
};

}  // namespace msgfields

// Declares read and write from one field list. Use inside a class derived from IMsgBody:
//   QG_MSG_FIELDS { f.str(roleId); f.i32(count); }
#define QG_MSG_FIELDS                          \
    void read(ByteBuffer* buffer) override {   \
        msgfields::Reader reader(buffer);      \
        fields(reader);                        \
    }                                          \
    void write(ByteBuffer** buffer) override { \
        msgfields::Writer writer(*buffer);     \
        fields(writer);                        \
    }                                          \
    template <class F>                         \
    void fields(F& f)
