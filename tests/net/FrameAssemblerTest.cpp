// Reassembly of the received byte stream into frames.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/ByteBuffer.h"
#include "net/Frame.h"
#include "net/FrameAssembler.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The built buffer belongs to the unique_ptr, so its bytes are copied out before it is freed. The
// result holds header and body: 114 body bytes give a frame of 125.
Bytes makeFrame(std::size_t bodyLen, int32_t number, unsigned char fill = 0x5A) {
    Bytes body(bodyLen, fill);
    std::unique_ptr<ByteBuffer> f(frame::build(body.data(), body.size(), 1, number));
    return Bytes(f->getBuffer(), f->getBuffer() + f->length);
}

// Feeds the pieces one step each (as the network thread's reads would arrive), then runs
// empty steps until nothing more completes. Returns the frames in order.
std::vector<Bytes> feed(FrameAssembler& a, const std::vector<Bytes>& pieces, int* badCount = nullptr) {
    std::vector<Bytes> frames;
    Bytes out;
    // Every completed frame is copied out of the shared buffer, because the next step may
    // overwrite it.
    auto one = [&](const unsigned char* p, std::size_t n) {
        const auto r = a.step(p, n, out);
        if (r == FrameAssembler::Result::Frame)
            frames.push_back(out);
        if (r == FrameAssembler::Result::Malformed && badCount)
            ++*badCount;
        return r;
    };
    for (const Bytes& p : pieces) one(p.data(), p.size());
    // A step yields at most one frame, so frames left in the carry-over need empty steps to come
    // out. The loop also ends when a step gives no frame; otherwise the incomplete tail of a
    // stream would keep it running forever.
    while (a.carryOverSize() > 0 && one(nullptr, 0) == FrameAssembler::Result::Frame) {
    }
    return frames;
}

}  // namespace

TEST(FrameAssembler, FrameInPiecesIsDeliveredOnceWhenWhole) {
    const Bytes f = makeFrame(114, 2003);  // 125 bytes: pieces of 5, 100 and 20
    FrameAssembler a;
    Bytes out;
    EXPECT_EQ(a.step(f.data(), 5, out), FrameAssembler::Result::NeedMore);
    EXPECT_EQ(a.carryOverSize(), 5u);  // a header not yet whole waits as carry-over
    EXPECT_EQ(a.step(f.data() + 5, 100, out), FrameAssembler::Result::NeedMore);
    EXPECT_TRUE(a.receiving());
    EXPECT_EQ(a.step(f.data() + 105, 20, out), FrameAssembler::Result::Frame);
    EXPECT_EQ(out, f);
    EXPECT_FALSE(a.receiving());
    EXPECT_EQ(a.nextReadLen(), 11u);
}

TEST(FrameAssembler, HeaderInTwoReadsIsInterpretedOnceAllElevenBytesAreThere) {
    const Bytes f = makeFrame(0, 1062);
    FrameAssembler a;
    Bytes out;
    EXPECT_EQ(a.step(f.data(), 4, out), FrameAssembler::Result::NeedMore);
    EXPECT_FALSE(a.receiving());
    // With an empty body, the eleventh header byte is also the last byte of the frame, so this
    // step goes straight to Frame and receiving() is not seen as true in between.
    EXPECT_EQ(a.step(f.data() + 4, 7, out), FrameAssembler::Result::Frame);
    EXPECT_EQ(out, f);
}

TEST(FrameAssembler, LargeFrameIsReadInChunksOfAtMost32768) {
    const Bytes f = makeFrame(40000 - 11, 2001);
    FrameAssembler a;
    Bytes out;
    std::vector<std::size_t> reads;
    std::size_t pos = 0;
    FrameAssembler::Result r = FrameAssembler::Result::NeedMore;
    while (pos < f.size()) {
        // The header is asked for first, then the body in chunks: 40000 - 11 = 39989 bytes, split
        // into 32768 and the remaining 7221.
        const std::size_t n = std::min(a.nextReadLen(), f.size() - pos);
        reads.push_back(n);
        r = a.step(f.data() + pos, n, out);
        pos += n;
    }
    EXPECT_EQ(reads, (std::vector<std::size_t>{11, 32768, 7221}));
    EXPECT_EQ(r, FrameAssembler::Result::Frame);
    EXPECT_EQ(out, f);
}

TEST(FrameAssembler, BackToBackFramesCompleteOnePerStep) {
    Bytes stream;
    for (int n : {2015, 2012, 2001}) {
        const Bytes f = makeFrame(8, n);
        stream.insert(stream.end(), f.begin(), f.end());
    }
    FrameAssembler a;
    // The first of the three 19-byte frames completes in the step that takes the whole stream, the
    // other two in the empty steps of feed().
    const auto frames = feed(a, {stream});
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frame::numberOf(frames[0].data()), 2015);
    EXPECT_EQ(frame::numberOf(frames[2].data()), 2001);
}

TEST(FrameAssembler, LengthBelowTheHeaderIsMalformedAndConsumesTheStream) {
    for (uint16_t len : {0, 1, 10}) {
        // Eight bytes follow the header so that the test can tell dropping the whole stream from
        // dropping the header alone: leftovers would show in the carry-over. The length goes into
        // the first two bytes, high byte first.
        Bytes bad(11 + 8, 0);
        bad[0] = static_cast<unsigned char>(len >> 8);
        bad[1] = static_cast<unsigned char>(len);
        FrameAssembler a;
        int malformed = 0;
        const auto frames = feed(a, {bad}, &malformed);
        EXPECT_TRUE(frames.empty());
        EXPECT_EQ(malformed, 1) << len;
        EXPECT_EQ(a.carryOverSize(), 0u);
    }
    // Exactly 11 is a frame with an empty body.
    FrameAssembler a;
    EXPECT_EQ(feed(a, {makeFrame(0, 1073)}).size(), 1u);
}
