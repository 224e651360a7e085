#pragma once

#include <cstddef>
#include <cstdint>

class ByteBuffer;

// The frame around every message: u16 whole length, i32 sequence, i32 message number, u8
// compression flag (always 0 from us), then the body.
namespace frame {

constexpr std::size_t kHeaderSize = 11;
constexpr std::size_t kMaxFrameSize = 65535;
constexpr std::size_t kMaxBodySize = kMaxFrameSize - kHeaderSize;

// A new big-endian frame holding the header and the body's bytes, or null when the body does
// not fit the 16-bit length (it is refused, never wrapped).
ByteBuffer* build(const unsigned char* body, std::size_t bodyLen, int32_t seq, int32_t number);

// Header fields straight from bytes (at least kHeaderSize of them).
uint16_t lengthOf(const unsigned char* header);
int32_t numberOf(const unsigned char* header);

}  // namespace frame
