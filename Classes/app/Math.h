#pragma once

#include <cstdint>

// Byte-order helpers the byte buffer composes its wire order from. Each writes or reads
// a fixed number of bytes; callers provide arrays at least that long.
class Math {
public:
    // Zeroes `count` bytes of `out`, then writes the 4 bytes of `value` least significant
    // first (only as many as `count` allows).
    static void intToByte(unsigned int value, unsigned char* out, unsigned int count);
    // The value of 4 bytes taken least significant first; `count` is kept for callers.
    static int bytesToInt(const unsigned char* bytes, unsigned int count);
    // 2 bytes, least significant first.
    static void shortToByte(unsigned short value, unsigned char* out);
    static short byteToShort(const unsigned char* bytes);
    // 8 bytes, most significant first.
    static void longToByteArray(uint64_t value, unsigned char* out);
    // The value of 8 bytes taken least significant first; the int is kept for callers.
    static int64_t byteArrayToLong(const unsigned char* bytes, int unused = 0);
};
