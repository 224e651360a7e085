#pragma once

#include <cstddef>
#include <cstdint>

class ByteBuffer;

// The frame around every message. Its header is laid out once, in Header::fields; writing,
// reading and the header size all follow that list.
namespace frame {

struct Header {
    uint16_t length = 0;  // the whole frame, header included
    int32_t seq = 0;
    int32_t number = 0;
    uint8_t zip = 0;  // compression flag, always 0 from us

    template <class F>
    constexpr void fields(F& f) {
        f.u16(length);
        f.i32(seq);
        f.i32(number);
        f.u8(zip);
    }
};

namespace detail {
struct SizeOfFields {
    std::size_t bytes = 0;
    constexpr void u16(const uint16_t&) { bytes += 2; }
    constexpr void i32(const int32_t&) { bytes += 4; }
    constexpr void u8(const uint8_t&) { bytes += 1; }
};
constexpr std::size_t headerSize() {
    Header h;
    SizeOfFields size;
    h.fields(size);
    return size.bytes;
}
}  // namespace detail

constexpr std::size_t kHeaderSize = detail::headerSize();
constexpr std::size_t kMaxFrameSize = 65535;
constexpr std::size_t kMaxBodySize = kMaxFrameSize - kHeaderSize;

// A new big-endian frame holding the header and the body's bytes, or null when the body does
// not fit the 16-bit length (it is refused, never wrapped).
ByteBuffer* build(const unsigned char* body, std::size_t bodyLen, int32_t seq, int32_t number);

// Reads the header from the buffer's read position, leaving it at the body. A buffer shorter
// than a header yields zeros for the missing fields and sets the buffer's failure flag.
Header readHeader(ByteBuffer* frame);

// The header straight from bytes (at least kHeaderSize of them).
Header headerOf(const unsigned char* bytes);
inline uint16_t lengthOf(const unsigned char* bytes) {
    return headerOf(bytes).length;
}
inline int32_t numberOf(const unsigned char* bytes) {
    return headerOf(bytes).number;
}

}  // namespace frame
