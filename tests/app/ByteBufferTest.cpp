/*
 * Pins the byte layout and failure rules of ByteBuffer, then the byte order of the Math helpers.
 * The tests put values in and compare raw bytes, or build a second buffer over the written bytes
 * and read them back. Two positions matter throughout: length is where writes append, and readPos
 * is where reads, scrambling and inflating begin. A failed read or refused write sets a flag that
 * outlives the call, so a caller can do several reads and ask once at the end.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "app/ByteBuffer.h"
#include "app/Math.h"

namespace {

// Copies from byte 0 up to length and ignores readPos, so bytes already read still count in
// comparisons.
std::vector<unsigned char> written(const ByteBuffer& b) {
    return std::vector<unsigned char>(b.buffer, b.buffer + b.length);
}

using Bytes = std::vector<unsigned char>;

}  // namespace

// The order flag given to the constructor governs reads alone. Running each write under both
// settings shows that the bytes produced do not depend on it.
TEST(ByteBuffer, WritesAreBigEndianWhateverTheReadOrder) {
    struct Case {
        const char* name;
        void (*write)(ByteBuffer&);
        Bytes expected;
    };
    // Two rows break the plain high-byte-first pattern. putInt2 stores the low byte first, so
    // 0x01020304 becomes 4, 3, 2, 1. putLongType splits the number at 100000000 into two ints:
    // 300000005 is 3 * 100000000 + 5, hence 3 and then 5. Text is a two-byte count followed by the
    // bytes, with no terminator.
    const Case cases[] = {
        {"short", [](ByteBuffer& b) { b.putShort(0x1234); }, {0x12, 0x34}},
        {"int", [](ByteBuffer& b) { b.putInt(1); }, {0, 0, 0, 1}},
        {"negative int", [](ByteBuffer& b) { b.putInt(-2); }, {0xFF, 0xFF, 0xFF, 0xFE}},
        {"long", [](ByteBuffer& b) { b.putLong(1); }, {0, 0, 0, 0, 0, 0, 0, 1}},
        {"double", [](ByteBuffer& b) { b.putDouble(1.0); }, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"text", [](ByteBuffer& b) { b.putUTF("abc"); }, {0, 3, 'a', 'b', 'c'}},
        {"map type", [](ByteBuffer& b) { b.putMapType("x"); }, {0, 1, 'x'}},
        {"int2", [](ByteBuffer& b) { b.putInt2(0x01020304u); }, {4, 3, 2, 1}},
        {"long type", [](ByteBuffer& b) { b.putLongType(300000005); }, {0, 0, 0, 3, 0, 0, 0, 5}},
        {"float writes nothing", [](ByteBuffer& b) { b.putFloat(2.5f); }, {}},
    };
    for (const Case& c : cases) {
        for (bool order : {false, true}) {
            ByteBuffer b(order);
            c.write(b);
            EXPECT_EQ(written(b), c.expected) << c.name << " bigEndian=" << order;
        }
    }
}

// Reads must follow the order of the writes, because nothing in the bytes tells the types apart.
// Bytes come back unsigned (0xFF is 255) while shorts come back signed (0xFFFE is 65534 - 65536 =
// -2).
TEST(ByteBuffer, ReadsBackWhatWasWritten) {
    ByteBuffer w;
    w.putByte(0xFF);
    w.putShort(0xFFFE);
    w.putInt(-123456789);
    w.putLong(-5000000000LL);
    w.putDouble(-2.75);
    w.putUTF("\xE4\xB8\xAD\xE6\x96\x87");  // UTF-8 bytes pass through untouched
    // Splits into 12345 and 67890123, since 12345 * 100000000 + 67890123 gives the number back;
    // both halves fit an int.
    w.putLongType(1234567890123LL);

    ByteBuffer r(w.buffer, w.length, true);
    EXPECT_EQ(r.readByte(), 255);
    EXPECT_EQ(r.readShort(), -2);
    EXPECT_EQ(r.readInt(), -123456789);
    EXPECT_EQ(r.readLong(), -5000000000LL);
    EXPECT_EQ(r.readDouble(), -2.75);
    EXPECT_EQ(r.readUTF(), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(r.readLongType(), 1234567890123LL);
    EXPECT_FALSE(r.hasFailed());
    // Ending exactly at length shows that each read consumed as many bytes as its write produced.
    EXPECT_EQ(r.readPos, r.length);
}

TEST(ByteBuffer, ClearBigEndianReadsLeastSignificantFirst) {
    const unsigned char bytes[] = {0, 0, 0, 1, 0x34, 0x12};
    ByteBuffer r(bytes, 6, false);
    // With the flag off the last of the four bytes is the highest, so 0, 0, 0, 1 reads as 1 << 24
    // = 16777216.
    EXPECT_EQ(r.readInt(), 16777216);
    EXPECT_EQ(r.readShort(), 0x1234);
}

TEST(ByteBuffer, TextCountZeroAndEmbeddedZero) {
    // A count of 0 consumes just its own two bytes, leaving the following short in place.
    const unsigned char empty[] = {0, 0, 0, 2};
    ByteBuffer a(empty, 4, true);
    EXPECT_EQ(a.readUTF(), "");
    EXPECT_EQ(a.readPos, 2);
    EXPECT_EQ(a.readShort(), 2);

    // The text ends at the zero byte, yet the position moves by the full count: 2 + 4 = 6.
    // Stopping after the zero instead would make the next read return 'b' rather than 7.
    const unsigned char cut[] = {0, 4, 'a', 0, 'b', 'c', 7};
    ByteBuffer b(cut, 7, true);
    EXPECT_EQ(b.readUTF(), "a");
    EXPECT_EQ(b.readPos, 6);
    EXPECT_EQ(b.readByte(), 7);
    EXPECT_FALSE(b.hasFailed());
}

// A read that lacks bytes returns zero or empty text, sets the flag and moves readPos to the end.
// The leftover bytes are not handed out in part: three bytes read as an int give 0, not a partial
// number.
TEST(ByteBuffer, ReadsPastTheEndAnswerNeutralValuesAndStopAtLength) {
    struct Case {
        const char* name;
        Bytes bytes;
        void (*read)(ByteBuffer&);
    };
    const Case cases[] = {
        {"byte of nothing", {}, [](ByteBuffer& b) { EXPECT_EQ(b.readByte(), 0); }},
        {"short of one byte", {0x12}, [](ByteBuffer& b) { EXPECT_EQ(b.readShort(), 0); }},
        {"int of three bytes", {1, 2, 3}, [](ByteBuffer& b) { EXPECT_EQ(b.readInt(), 0); }},
        {"long of seven bytes", {1, 2, 3, 4, 5, 6, 7}, [](ByteBuffer& b) { EXPECT_EQ(b.readLong(), 0); }},
        {"double of four bytes", {0x3F, 0xF0, 0, 0}, [](ByteBuffer& b) { EXPECT_EQ(b.readDouble(), 0.0); }},
        {"text without its count", {0}, [](ByteBuffer& b) { EXPECT_EQ(b.readUTF(), ""); }},
        // FF FE claims 65534 bytes: the count is read, the text is not there.
        {"text count beyond the data",
         {0xFF, 0xFE, 'a', 'b'},
         [](ByteBuffer& b) { EXPECT_EQ(b.readUTF(), ""); }},
    };
    for (const Case& c : cases) {
        // For the empty case data() may be null, so the constructor also has to cope with a null
        // pointer and length 0.
        ByteBuffer b(c.bytes.data(), static_cast<int>(c.bytes.size()), true);
        c.read(b);
        EXPECT_TRUE(b.hasFailed()) << c.name;
        EXPECT_EQ(b.readPos, b.length) << c.name;
        // Later reads keep failing neutrally and the flag stays until cleared.
        EXPECT_EQ(b.readInt(), 0) << c.name;
        EXPECT_TRUE(b.hasFailed()) << c.name;
        EXPECT_EQ(b.readPos, b.length) << c.name;
    }

    // A short read does not hide the bytes that were read before it.
    const unsigned char some[] = {0, 5, 9};
    // The first short uses two of the three bytes and succeeds; the second finds one byte left and
    // fails.
    ByteBuffer b(some, 3, true);
    EXPECT_EQ(b.readShort(), 5);
    EXPECT_FALSE(b.hasFailed());
    EXPECT_EQ(b.readShort(), 0);
    EXPECT_TRUE(b.hasFailed());
    b.clearFailure();
    EXPECT_FALSE(b.hasFailed());
}

// 65535 is the largest count that fits the two-byte prefix. One byte more is refused before
// anything is written, count included, so the earlier content remains readable.
TEST(ByteBuffer, OversizedTextIsRefusedWhole) {
    ByteBuffer b;
    b.putByte(1);
    EXPECT_TRUE(b.putUTF(std::string(65535, 'x')));
    EXPECT_EQ(b.length, 1 + 2 + 65535);
    EXPECT_FALSE(b.hasFailed());

    const int before = b.length;
    EXPECT_FALSE(b.putUTF(std::string(65536, 'y')));
    EXPECT_EQ(b.length, before);
    EXPECT_TRUE(b.hasFailed());

    ByteBuffer r(b.buffer, b.length, true);
    r.readByte();
    // The count is taken as unsigned here, unlike the result of readShort; as a signed number
    // 65535 would be -1.
    EXPECT_EQ(r.readUTF().size(), 65535u);
    EXPECT_EQ(r.readPos, r.length);
}

// Growth happens as soon as a write would make length equal to capacity, so length stays below
// capacity. 1023 bytes fit in 1024, and the next one doubles the storage first.
TEST(ByteBuffer, GrowsWhenAWriteWouldReachTheCapacity) {
    ByteBuffer b;
    EXPECT_EQ(b.capacity, 1024);
    for (int i = 0; i < 1023; ++i) b.putByte(static_cast<unsigned char>(i));
    EXPECT_EQ(b.capacity, 1024);
    b.putByte(0xAB);
    EXPECT_EQ(b.capacity, 2048);
    EXPECT_EQ(b.length, 1024);
    EXPECT_EQ(b.buffer[1022], static_cast<unsigned char>(1022));
    EXPECT_EQ(b.buffer[1023], 0xAB);

    std::vector<unsigned char> big(3000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<unsigned char>(i * 7);
    ByteBuffer held(big.data(), 3000, true);
    EXPECT_EQ(held.length, 3000);
    // A buffer built from existing bytes gets 1024 spare on top of them, here 4024 in total.
    EXPECT_EQ(held.capacity, 1024 + 3000);
    EXPECT_EQ(held.readPos, 0);
    EXPECT_EQ(written(held), big);

    // Appending a whole buffer takes all its bytes whatever its read position.
    ByteBuffer head;
    head.putShort(7);
    held.readPos = 100;
    // Two bytes plus 3000 make 3002, so doubling 1024 once would not be enough room. The source's
    // readPos of 100 has no effect: its byte 0 lands at index 2.
    head.appendByteBuffer(&held);
    EXPECT_EQ(head.length, 3002);
    EXPECT_EQ(head.buffer[2], big[0]);
    EXPECT_LT(head.length, head.capacity);
}

// Scrambling is its own inverse and starts at readPos. Both calls therefore need the same
// position, and the four bytes in front of it stay as they were.
TEST(ByteBuffer, ScrambleRoundTripsAndInflateReplacesUnreadBytes) {
    ByteBuffer b(true);
    b.putInt(42);
    b.putUTF("hello");
    const Bytes plain = written(b);
    b.readPos = 4;
    b.enOrDecrypt();
    EXPECT_EQ(Bytes(b.buffer, b.buffer + 4), Bytes(plain.begin(), plain.begin() + 4));
    EXPECT_NE(written(b), plain);
    b.enOrDecrypt();
    EXPECT_EQ(written(b), plain);

    const std::string text(5000, 'q');
    // compress takes the room available in packedLen and replaces it with the size used. The
    // vector keeps its larger size, so later calls pass packedLen rather than packed.size().
    uLongf packedLen = compressBound(text.size());
    Bytes packed(packedLen);
    ASSERT_EQ(compress(packed.data(), &packedLen, reinterpret_cast<const Bytef*>(text.data()), text.size()),
              Z_OK);
    ByteBuffer z(true);
    z.putShort(9);
    z.appendBuffer(packed.data(), static_cast<int>(packedLen));
    // Reading the short moves readPos to the start of the packed stream, where unzipSelf begins.
    // The two bytes already read are kept, giving 2 + 5000.
    EXPECT_EQ(z.readShort(), 9);
    ASSERT_TRUE(z.unzipSelf());
    EXPECT_EQ(z.length, 2 + 5000);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(z.buffer) + 2, 5000), text);

    // A damaged stream leaves the buffer as it was.
    ByteBuffer bad(true);
    bad.appendBuffer(packed.data(), static_cast<int>(packedLen) / 2);
    const Bytes before = written(bad);
    EXPECT_FALSE(bad.unzipSelf());
    EXPECT_TRUE(bad.hasFailed());
    EXPECT_EQ(written(bad), before);
}

TEST(ByteBuffer, CrcDiffersFromTheStandardOneAndTracksContent) {
    ByteBuffer b;
    // The explicit 9 leaves the literal's terminating zero out of the checksum.
    b.appendBuffer("123456789", 9);
    // Check value of the standard CRC-32 for "123456789" is CBF43926; this one is its own.
    EXPECT_NE(b.getCRC32Value(), 0xCBF43926u);
    EXPECT_EQ(b.getCRC32Value(), 0xE3069283u);
}

TEST(MathBytes, ByteOrderHelpers) {
    unsigned char out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // The third argument is how many bytes to fill: four from the value, low byte first, then
    // zeros up to six. The last two keep their 9, which shows that nothing beyond the count is
    // touched.
    Math::intToByte(0x11223344u, out, 6);
    EXPECT_EQ(Bytes(out, out + 8), (Bytes{0x44, 0x33, 0x22, 0x11, 0, 0, 9, 9}));
    EXPECT_EQ(Math::bytesToInt(out, 4), 0x11223344);

    Math::shortToByte(0xA1B2, out);
    EXPECT_EQ(out[0], 0xB2);
    EXPECT_EQ(out[1], 0xA1);
    EXPECT_EQ(Math::byteToShort(out), static_cast<short>(0xA1B2));

    // This pair works in opposite orders: writing puts the high byte first and reading takes the
    // low byte first. A value sent through both comes back with its eight bytes reversed.
    Math::longToByteArray(0x0102030405060708ull, out);
    EXPECT_EQ(Bytes(out, out + 8), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Math::byteArrayToLong(out, 0), 0x0807060504030201LL);
    EXPECT_EQ(ByteBuffer::ReadLittleEndian64FromArray(out), 0x0807060504030201LL);
}
