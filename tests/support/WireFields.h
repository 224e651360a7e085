#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds an expected message body field by field, in the wire encodings (big-endian integers,
// strings as a u16 length and their bytes). A test's own record builders derive from it through
// Self so that every call chains on the test's type.
template <class Self>
struct WireFields {
    Self& i32(int32_t v) {
        for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<unsigned char>(uint32_t(v) >> shift));
        return self();
    }
    Self& u16(uint16_t v) {
        bytes.push_back(static_cast<unsigned char>(v >> 8));
        bytes.push_back(static_cast<unsigned char>(v));
        return self();
    }
    Self& u8(uint8_t v) {
        bytes.push_back(v);
        return self();
    }
    Self& str(const std::string& t) {
        u16(static_cast<uint16_t>(t.size()));
        bytes.insert(bytes.end(), t.begin(), t.end());
        return self();
    }
    Self& strs(const std::vector<std::string>& list) {
        u16(static_cast<uint16_t>(list.size()));
        for (const auto& t : list) str(t);
        return self();
    }
    std::vector<unsigned char> bytes;

private:
    Self& self() { return static_cast<Self&>(*this); }
};
