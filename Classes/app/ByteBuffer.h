#pragma once

#include <cstdint>
#include <string>

// The one encoder and decoder of byte data: socket frames, request bodies and table files.
// Writes are always big-endian; multi-byte reads follow `bigEndian`. Texts are a 2-byte
// unsigned byte count, then the bytes.
//
// Reads never pass `length`. A read that would (a frame or table file cut short) answers 0,
// 0.0 or an empty text, moves `readPos` to `length` and sets the failure flag, which stays
// set until clearFailure(); parsers test hasFailed() after reading.
//
// A text longer than 65535 bytes cannot be described by its count: putUTF writes nothing
// for it, answers false and sets the same failure flag, so a serialiser may test once at
// the end.
class ByteBuffer {
public:
    static const int kGrowStep = 1024;
    static const int kMaxTextBytes = 65535;

    ByteBuffer();
    explicit ByteBuffer(bool bigEndian);
    // A copy of `count` bytes, ready to be read from the start.
    ByteBuffer(const unsigned char* bytes, int count, bool bigEndian);
    ByteBuffer(const char* bytes, int count, bool bigEndian);
    ~ByteBuffer();
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    // Writing.
    void putByte(unsigned char value);
    void putShort(unsigned short value);
    void putInt(int value);
    void putLong(int64_t value);
    void putDouble(double value);
    bool putUTF(const std::string& text);
    bool putMapType(const std::string& text) { return putUTF(text); }
    void appendBuffer(const unsigned char* bytes, int count);
    void appendBuffer(const char* bytes, int count);
    // All written bytes of `other`, whatever its read position.
    void appendByteBuffer(const ByteBuffer* other);
    void appendByteBuffer(const ByteBuffer& other) { appendByteBuffer(&other); }

    // Reading.
    unsigned char readByte();
    short readShort();
    int readInt();
    int64_t readLong();
    double readDouble();
    std::string readUTF();
    std::string readMapType() { return readUTF(); }

    // Failure of a read past the end, or of a refused write.
    bool hasFailed() const { return failed_; }
    void clearFailure() { failed_ = false; }
    // Bytes left between readPos and length.
    int remaining() const { return length - readPos; }

    // Storage.
    void check(int count);
    void extendBuffer(int extra);
    bool isFull() const { return length == capacity; }
    unsigned char* getBuffer() const { return buffer; }

    // Rarely used encodings.
    void putInt2(unsigned int value);  // least significant byte first
    void putLongType(int64_t value);   // value / 100000000 and value % 100000000 as two ints
    int64_t readLongType();
    void putFloat(float) {}             // writes nothing
    float readFloat() { return 1.0f; }  // reads nothing
    static uint32_t encodeFloat(float value);
    static float decodeFloat(uint32_t bits);
    static uint64_t encodeDouble(double value);
    static double decodeDouble(uint64_t bits);
    static int64_t ReadLittleEndian64FromArray(const unsigned char* bytes);
    // A reflected, table-driven CRC of all written bytes (start all ones, result inverted)
    // with the Castagnoli polynomial.
    uint32_t getCRC32Value() const;
    // Scrambles the unread bytes in place; a second call restores them.
    void enOrDecrypt();
    // Inflates the unread bytes (zlib or gzip stream) in their place. On damaged data the
    // buffer is left as it was, the failure flag is set and false is answered.
    bool unzipSelf();

    // Fields in the order the rest of the game reads them directly.
    unsigned char* buffer;
    int length;
    int growStep;
    int readPos;
    int capacity;
    bool bigEndian;

private:
    void init(bool bigEndianReads);
    // True and the bytes advanced over when `count` bytes are left; otherwise the failure.
    bool take(int count, const unsigned char** at);
    uint64_t readUnsigned(int count);

    bool failed_ = false;
};
