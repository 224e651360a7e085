#include "net/Frame.h"

#include "app/ByteBuffer.h"

namespace frame {

ByteBuffer* build(const unsigned char* body, std::size_t bodyLen, int32_t seq, int32_t number) {
    if (bodyLen > kMaxBodySize)
        return nullptr;
    ByteBuffer* out = new ByteBuffer();
    out->putShort(static_cast<uint16_t>(bodyLen + kHeaderSize));
    out->putInt(seq);
    out->putInt(number);
    out->putByte(0);
    if (bodyLen > 0)
        out->appendBuffer(body, static_cast<int>(bodyLen));
    return out;
}

uint16_t lengthOf(const unsigned char* h) {
    return static_cast<uint16_t>((h[0] << 8) | h[1]);
}

int32_t numberOf(const unsigned char* h) {
    const uint32_t v =
        (uint32_t(h[6]) << 24) | (uint32_t(h[7]) << 16) | (uint32_t(h[8]) << 8) | uint32_t(h[9]);
    return static_cast<int32_t>(v);
}

}  // namespace frame
