/*
 * Converts integers to and from byte arrays by shifting, so the results are the same whatever the
 * byte order of the processor. Nothing is kept between calls, and only intToByte accepts a null
 * array.
 */
#include "app/Math.h"

#include <cstring>

void Math::intToByte(unsigned int value, unsigned char* out, unsigned int count) {
    if (out == nullptr)
        return;
    std::memset(out, 0, count);
    // Caps the copy at the four bytes the value has; with a count of 6, out[4] and out[5] stay
    // zero.
    const unsigned int n = count < 4 ? count : 4;
    for (unsigned int i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

int Math::bytesToInt(const unsigned char* bytes, unsigned int /*count*/) {
    const uint32_t v = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
                       (uint32_t(bytes[3]) << 24);
    return static_cast<int>(v);
}

void Math::shortToByte(unsigned short value, unsigned char* out) {
    out[0] = static_cast<unsigned char>(value & 0xFF);
    out[1] = static_cast<unsigned char>(value >> 8);
}

short Math::byteToShort(const unsigned char* bytes) {
    // Going through uint16_t keeps the bit pattern, so the bytes FF FF come back as -1.
    return static_cast<short>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

void Math::longToByteArray(uint64_t value, unsigned char* out) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(value >> (8 * (7 - i)));
}

int64_t Math::byteArrayToLong(const unsigned char* bytes, int /*unused*/) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | bytes[i];
    return static_cast<int64_t>(v);
}
