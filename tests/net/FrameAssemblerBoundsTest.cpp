// Reassembly at its limits: the largest frame, a reset in the middle of a frame, and a stream
// that arrives one byte at a time.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/ByteBuffer.h"
#include "net/Frame.h"
#include "net/FrameAssembler.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Result = FrameAssembler::Result;

Bytes makeFrame(std::size_t bodyLen, int32_t number, unsigned char fill) {
    Bytes body(bodyLen);
    for (std::size_t k = 0; k < bodyLen; ++k) body[k] = static_cast<unsigned char>(fill + k);
    std::unique_ptr<ByteBuffer> f(frame::build(body.data(), body.size(), 7, number));
    return Bytes(f->getBuffer(), f->getBuffer() + f->length);
}

// Waiting for the next header with nothing left over (the last frame's number stays readable).
void expectBetweenFrames(const FrameAssembler& a) {
    EXPECT_FALSE(a.receiving());
    EXPECT_EQ(a.nextReadLen(), frame::kHeaderSize);
    EXPECT_EQ(a.carryOverSize(), 0u);
    EXPECT_EQ(a.receivedLen(), 0u);
    EXPECT_EQ(a.frameLen(), 0u);
}

}  // namespace

TEST(FrameAssemblerBounds, LargestLegalFrameComesOutWholeInReadSizedPieces) {
    const Bytes big = makeFrame(frame::kMaxBodySize, 2004, 1);
    ASSERT_EQ(big.size(), 65535u);
    FrameAssembler a;
    Bytes out;
    std::vector<std::size_t> reads;
    std::size_t pos = 0;
    Result r = Result::NeedMore;
    while (pos < big.size() && r == Result::NeedMore) {
        const std::size_t n = std::min(a.nextReadLen(), big.size() - pos);
        reads.push_back(n);
        r = a.step(big.data() + pos, n, out);
        pos += n;
    }
    EXPECT_EQ(reads, (std::vector<std::size_t>{11, 32768, 32756}));
    ASSERT_EQ(r, Result::Frame);
    EXPECT_EQ(out, big);

    // In one read together with the next frame: the big one first, the next from the carry-over.
    const Bytes next = makeFrame(3, 2015, 9);
    Bytes stream = big;
    stream.insert(stream.end(), next.begin(), next.end());
    ASSERT_EQ(a.step(stream.data(), stream.size(), out), Result::Frame);
    EXPECT_EQ(out, big);
    EXPECT_EQ(a.carryOverSize(), next.size());
    ASSERT_EQ(a.step(nullptr, 0, out), Result::Frame);
    EXPECT_EQ(out, next);
    expectBetweenFrames(a);
}

TEST(FrameAssemblerBounds, ResetForgetsTheOldStreamWhereverItStopped) {
    const Bytes old = makeFrame(40, 2003, 0x10);
    const Bytes fresh = makeFrame(6, 2012, 0x80);
    // Inside the header, exactly the header, inside the body, and a whole frame with the next
    // one's header begun.
    Bytes oldStream = old;
    oldStream.insert(oldStream.end(), old.begin(), old.begin() + 4);
    for (std::size_t cut : {std::size_t{5}, std::size_t{11}, std::size_t{30}, oldStream.size()}) {
        SCOPED_TRACE(cut);
        FrameAssembler a;
        Bytes out;
        a.step(oldStream.data(), cut, out);
        a.reset();
        expectBetweenFrames(a);
        EXPECT_EQ(a.messageNumber(), 0);
        EXPECT_EQ(a.step(fresh.data(), fresh.size(), out), Result::Frame);
        EXPECT_EQ(out, fresh);
        EXPECT_EQ(a.carryOverSize(), 0u);
        // An empty step after it brings nothing back.
        EXPECT_EQ(a.step(nullptr, 0, out), Result::NeedMore);
        EXPECT_EQ(a.carryOverSize(), 0u);
    }
}

// Pieces of any size, also larger than nextReadLen() asks for: every frame once, whole, in order.
TEST(FrameAssemblerBounds, PiecesOfAnySizeGiveTheSameFramesAndReportTheFrameInProgress) {
    const std::vector<Bytes> frames = {makeFrame(5, 2007, 0x30), makeFrame(0, 1062, 0),
                                       makeFrame(20, 2015, 0x60)};
    Bytes stream;
    for (const Bytes& f : frames) stream.insert(stream.end(), f.begin(), f.end());
    for (std::size_t piece : {1, 3, 11, 14, 25, 60}) {
        SCOPED_TRACE(piece);
        FrameAssembler a;
        Bytes out;
        std::vector<Bytes> got;
        auto collect = [&](Result r) {
            if (r == Result::Frame)
                got.push_back(out);
            return r;
        };
        for (std::size_t pos = 0; pos < stream.size(); pos += piece) {
            collect(a.step(stream.data() + pos, std::min(piece, stream.size() - pos), out));
            if (piece == 1 && pos == 13) {  // three body bytes of the first frame are in
                EXPECT_TRUE(a.receiving());
                EXPECT_EQ(a.messageNumber(), 2007);
                EXPECT_EQ(a.frameLen(), frames[0].size());
                EXPECT_EQ(a.receivedLen(), 14u);
                EXPECT_EQ(a.nextReadLen(), 2u);
            }
        }
        while (a.carryOverSize() > 0 && collect(a.step(nullptr, 0, out)) == Result::Frame) {
        }
        EXPECT_EQ(got, frames);
        expectBetweenFrames(a);
    }
}

TEST(FrameAssemblerBounds, AfterAMalformedLengthTheNextFrameStartsClean) {
    Bytes bad = makeFrame(20, 2003, 0);
    bad[0] = 0;
    bad[1] = 5;  // shorter than its own header
    const Bytes good = makeFrame(4, 2012, 0x40);
    FrameAssembler a;
    Bytes out;
    ASSERT_EQ(a.step(bad.data(), bad.size(), out), Result::Malformed);
    expectBetweenFrames(a);
    EXPECT_EQ(a.messageNumber(), 0);
    ASSERT_EQ(a.step(good.data(), good.size(), out), Result::Frame);
    EXPECT_EQ(out, good);
}
