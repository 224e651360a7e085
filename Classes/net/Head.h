#pragma once

#include <cstdint>

class ByteBuffer;

// The parsed header of one received frame, handed to the listeners with its body.
class Head {
public:
    // Reads the header from the frame's read position, leaving it at the body.
    explicit Head(ByteBuffer* frame);
    Head(uint16_t len, int32_t number, int32_t seq, uint8_t zip)
        : msgLen(len), msgNumber(number), msgSeq(seq), msgZip(zip) {}
    virtual ~Head() = default;

    uint16_t msgLen = 0;
    int32_t msgNumber = 0;
    int32_t msgSeq = 0;
    uint8_t msgZip = 0;
};
