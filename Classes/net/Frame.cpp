/*
 * Writes and parses frame headers through the one field list in Header::fields, passing it a
 * different visitor for each job. build puts the header before the body in a new buffer that the
 * caller owns. readHeader consumes bytes from a buffer, while headerOf only looks at raw memory.
 */
#include "net/Frame.h"

#include "app/ByteBuffer.h"
#include "net/MsgFields.h"

namespace frame {

namespace {

// Big-endian fields from raw bytes that the caller has checked are there.
struct BytesReader {
    const unsigned char* at;
    void u16(uint16_t& v) {
        v = static_cast<uint16_t>((at[0] << 8) | at[1]);
        at += 2;
    }
    void i32(int32_t& v) {
        // Widened to unsigned first: a byte of 0x80 or more shifted by 24 would not fit a signed
        // int.
        v = static_cast<int32_t>((uint32_t(at[0]) << 24) | (uint32_t(at[1]) << 16) | (uint32_t(at[2]) << 8) |
                                 uint32_t(at[3]));
        at += 4;
    }
    void u8(uint8_t& v) { v = *at++; }
};

}  // namespace

ByteBuffer* build(const unsigned char* body, std::size_t bodyLen, int32_t seq, int32_t number) {
    // The header is 2 + 4 + 4 + 1 = 11 bytes, so 65524 body bytes are the most whose total, 65535,
    // fits length.
    if (bodyLen > kMaxBodySize)
        return nullptr;
    Header header;
    header.length = static_cast<uint16_t>(bodyLen + kHeaderSize);
    header.seq = seq;
    header.number = number;
    ByteBuffer* out = new ByteBuffer();
    msgfields::Writer writer(out);
    header.fields(writer);
    if (bodyLen > 0)
        out->appendBuffer(body, static_cast<int>(bodyLen));
    return out;
}

Header readHeader(ByteBuffer* frame) {
    Header header;
    msgfields::Reader reader(frame);
    header.fields(reader);
    return header;
}

Header headerOf(const unsigned char* bytes) {
    Header header;
    BytesReader reader{bytes};
    header.fields(reader);
    return header;
}

}  // namespace frame
