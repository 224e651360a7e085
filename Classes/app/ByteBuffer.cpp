/*
 * Builds and parses byte sequences in one growing heap array. Writers append at length once check
 * has made room, while readers go through take, which tests the range and advances readPos. The
 * two positions are independent, so a buffer can be filled and then read from the start.
 * enOrDecrypt and unzipSelf rewrite just the part from readPos to length, so leading bytes can be
 * read first and the rest transformed afterwards.
 */
#include "app/ByteBuffer.h"

#include <zlib.h>

#include <cstring>
#include <vector>

#include "app/Math.h"
#include "engine/base/Log.h"

namespace {
const unsigned char kScrambleKey = 0x5A;
const uint32_t kCrcPolynomial = 0x82F63B78u;

// The same bit pattern read as another type of the same size.
template <typename To, typename From>
To sameBits(From value) {
    static_assert(sizeof(To) == sizeof(From), "sizes differ");
    To out;
    std::memcpy(&out, &value, sizeof out);
    return out;
}
}  // namespace

// Reads are little-endian here although writes are big-endian: putShort(258) stores 01 02, and
// readShort on the same buffer gives 513.
ByteBuffer::ByteBuffer() {
    init(false);
}

ByteBuffer::ByteBuffer(bool bigEndianReads) {
    init(bigEndianReads);
}

ByteBuffer::ByteBuffer(const unsigned char* bytes, int count, bool bigEndianReads) {
    init(bigEndianReads);
    appendBuffer(bytes, count);
}

ByteBuffer::ByteBuffer(const char* bytes, int count, bool bigEndianReads) {
    init(bigEndianReads);
    appendBuffer(bytes, count);
}

ByteBuffer::~ByteBuffer() {
    delete[] buffer;
}

// Has to run before the first append, since check relies on these fields. It frees no earlier
// array, so it belongs in constructors only.
void ByteBuffer::init(bool bigEndianReads) {
    length = 0;
    growStep = kGrowStep;
    readPos = 0;
    capacity = kGrowStep;
    bigEndian = bigEndianReads;
    buffer = new unsigned char[capacity]();
}

void ByteBuffer::check(int count) {
    if (count < 0)
        return;
    // The strict comparison keeps at least one spare byte behind length: with 1020 of 1024 bytes
    // used, check(4) already grows to 2048. The 64-bit sum cannot overflow.
    if (static_cast<int64_t>(length) + count < capacity)
        return;
    extendBuffer(count > growStep ? count : growStep);
}

// Replaces the array with a larger, zero-filled one, so a pointer taken earlier from getBuffer is
// invalid after a write that grows.
void ByteBuffer::extendBuffer(int extra) {
    if (extra <= 0)
        return;
    unsigned char* grown = new unsigned char[static_cast<size_t>(capacity) + extra]();
    if (length > 0)
        std::memcpy(grown, buffer, static_cast<size_t>(length));
    delete[] buffer;
    buffer = grown;
    capacity += extra;
}

void ByteBuffer::putByte(unsigned char value) {
    check(1);
    buffer[length++] = value;
}

void ByteBuffer::putShort(unsigned short value) {
    unsigned char b[2];
    Math::shortToByte(value, b);
    check(2);
    buffer[length++] = b[1];
    buffer[length++] = b[0];
}

void ByteBuffer::putInt(int value) {
    unsigned char b[4];
    Math::intToByte(static_cast<unsigned int>(value), b, 4);
    check(4);
    for (int i = 3; i >= 0; --i) buffer[length++] = b[i];
}

void ByteBuffer::putLong(int64_t value) {
    unsigned char b[8];
    Math::longToByteArray(static_cast<uint64_t>(value), b);
    appendBuffer(b, 8);
}

void ByteBuffer::putDouble(double value) {
    putLong(static_cast<int64_t>(encodeDouble(value)));
}

bool ByteBuffer::putUTF(const std::string& text) {
    if (text.size() > static_cast<size_t>(kMaxTextBytes)) {
        engine::logWarning("ByteBuffer: text of %zu bytes refused", text.size());
        failed_ = true;
        return false;
    }
    // Room for count and text is made at once, so the two appends below don't grow the array
    // again. An empty text still writes its two count bytes.
    check(2 + static_cast<int>(text.size()));
    putShort(static_cast<unsigned short>(text.size()));
    appendBuffer(text.data(), static_cast<int>(text.size()));
    return true;
}

void ByteBuffer::appendBuffer(const unsigned char* bytes, int count) {
    if (bytes == nullptr || count <= 0)
        return;
    check(count);
    std::memcpy(buffer + length, bytes, static_cast<size_t>(count));
    length += count;
}

void ByteBuffer::appendBuffer(const char* bytes, int count) {
    appendBuffer(reinterpret_cast<const unsigned char*>(bytes), count);
}

void ByteBuffer::appendByteBuffer(const ByteBuffer* other) {
    if (other == nullptr || other == this) {
        if (other == this && length > 0) {
            // The copy is needed because check may delete buffer while appendBuffer still has to
            // read from it.
            std::vector<unsigned char> copy(buffer, buffer + length);
            appendBuffer(copy.data(), static_cast<int>(copy.size()));
        }
        return;
    }
    appendBuffer(other->buffer, other->length);
}

bool ByteBuffer::take(int count, const unsigned char** at) {
    // readPos is a public field; a value outside the data is moved to length, which keeps the
    // subtraction below from going negative.
    if (readPos < 0 || readPos > length)
        readPos = length;
    if (count < 0 || length - readPos < count) {
        readPos = length;
        failed_ = true;
        return false;
    }
    *at = buffer + readPos;
    readPos += count;
    return true;
}

uint64_t ByteBuffer::readUnsigned(int count) {
    const unsigned char* p = nullptr;
    if (!take(count, &p))
        return 0;
    uint64_t v = 0;
    if (bigEndian) {
        for (int i = 0; i < count; ++i) v = (v << 8) | p[i];
    } else {
        for (int i = count - 1; i >= 0; --i) v = (v << 8) | p[i];
    }
    return v;
}

unsigned char ByteBuffer::readByte() {
    return static_cast<unsigned char>(readUnsigned(1));
}

short ByteBuffer::readShort() {
    return static_cast<short>(static_cast<uint16_t>(readUnsigned(2)));
}

int ByteBuffer::readInt() {
    return static_cast<int>(static_cast<uint32_t>(readUnsigned(4)));
}

int64_t ByteBuffer::readLong() {
    return static_cast<int64_t>(readUnsigned(8));
}

double ByteBuffer::readDouble() {
    return decodeDouble(static_cast<uint64_t>(readLong()));
}

std::string ByteBuffer::readUTF() {
    // If the count itself is cut short, readShort gives 0 and take(0) succeeds, so the result is
    // an empty text with the failure flag set.
    const int count = static_cast<uint16_t>(readShort());
    const unsigned char* p = nullptr;
    if (!take(count, &p))
        return std::string();
    // The text ends at its first zero byte; the whole count is still consumed.
    const void* zero = std::memchr(p, 0, static_cast<size_t>(count));
    const size_t n =
        zero ? static_cast<size_t>(static_cast<const unsigned char*>(zero) - p) : static_cast<size_t>(count);
    return std::string(reinterpret_cast<const char*>(p), n);
}

void ByteBuffer::putInt2(unsigned int value) {
    unsigned char b[4];
    Math::intToByte(value, b, 4);
    appendBuffer(b, 4);
}

// 1234567890123 is stored as 12345 and 67890123. The quotient has to fit an int, which limits the
// value to about 2.1e17 either way. readLongType needs bigEndian set to read the pair back.
void ByteBuffer::putLongType(int64_t value) {
    putInt(static_cast<int>(value / 100000000));
    putInt(static_cast<int>(value % 100000000));
}

int64_t ByteBuffer::readLongType() {
    const int64_t a = readInt();
    const int64_t b = readInt();
    return a * 100000000 + b;
}

uint32_t ByteBuffer::encodeFloat(float value) {
    return sameBits<uint32_t>(value);
}

float ByteBuffer::decodeFloat(uint32_t bits) {
    return sameBits<float>(bits);
}

uint64_t ByteBuffer::encodeDouble(double value) {
    return sameBits<uint64_t>(value);
}

double ByteBuffer::decodeDouble(uint64_t bits) {
    return sameBits<double>(bits);
}

int64_t ByteBuffer::ReadLittleEndian64FromArray(const unsigned char* bytes) {
    return Math::byteArrayToLong(bytes, 0);
}

uint32_t ByteBuffer::getCRC32Value() const {
    static uint32_t table[256];
    // The initialiser of a static runs once, on the first call, even when several threads arrive
    // together.
    static bool built = [] {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ kCrcPolynomial : c >> 1;
            table[i] = c;
        }
        return true;
    }();
    (void)built;
    uint32_t crc = 0xFFFFFFFFu;
    for (int i = 0; i < length; ++i) crc = table[(crc ^ buffer[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void ByteBuffer::enOrDecrypt() {
    // XOR with the same key undoes itself, but only over the same range: readPos and length have
    // to match at both calls.
    for (int i = readPos; i < length; ++i) buffer[i] ^= kScrambleKey;
}

bool ByteBuffer::unzipSelf() {
    if (readPos < 0 || readPos > length)
        readPos = length;
    const int inLen = length - readPos;
    if (inLen <= 0)
        return true;

    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    // 15 allows the largest window, and adding 32 makes zlib detect a zlib or gzip header by
    // itself.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        failed_ = true;
        return false;
    }
    // Output is collected apart from buffer, which still supplies the input and has to survive a
    // failure.
    std::vector<unsigned char> out;
    unsigned char chunk[16384];
    zs.next_in = buffer + readPos;
    zs.avail_in = static_cast<uInt>(inLen);
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        // Space left in chunk shows that inflate has no more output pending. After a full chunk
        // the loop goes round again, even with no input left.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_DATA_ERROR;  // input ended before the stream did
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || out.size() > static_cast<size_t>(0x7FFFFFFF - readPos)) {
        failed_ = true;
        return false;
    }
    // Bytes before readPos stay and readPos doesn't move, so the next read starts at the first
    // inflated byte. Input behind the end of the stream is dropped.
    length = readPos;
    appendBuffer(out.data(), static_cast<int>(out.size()));
    engine::log("unzip buf len:%d", static_cast<int>(out.size()));
    return true;
}
