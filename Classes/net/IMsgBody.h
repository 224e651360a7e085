#pragma once

class ByteBuffer;

// Base of every message body and of every record carried inside one. A class writes and reads
// the same field order; the bodies declare it once through MsgFields.h.
class IMsgBody {
public:
    virtual ~IMsgBody() = default;
    // Reads the fields from the buffer's read position. A buffer that ends early leaves the
    // remaining fields at their defaults and the buffer's failure flag set.
    virtual void read(ByteBuffer* buffer);
    // Appends the fields to *buffer.
    virtual void write(ByteBuffer** buffer);
};
