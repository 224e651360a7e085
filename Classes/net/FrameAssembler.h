#pragma once

#include <cstddef>
#include <vector>

#include "net/Frame.h"

// Turns the received byte stream back into whole frames by the header's length field.
// Bytes arrive in reads of at most nextReadLen(); each step completes at most one frame, and
// bytes beyond it wait as carry-over for the next step.
class FrameAssembler {
public:
    enum class Result {
        NeedMore,   // no frame completed in this step
        Frame,      // one whole frame (header and body) was moved into the output
        Malformed,  // a length field below the header size: the stream cannot be framed
    };

    // One receive step over the carry-over followed by the new bytes (len may be 0).
    Result step(const unsigned char* data, std::size_t len, std::vector<unsigned char>& frameOut);

    // The most bytes the next read should ask for: a header between frames, otherwise the rest
    // of the frame in pieces of at most kReadChunk.
    std::size_t nextReadLen() const { return nextReadLen_; }
    bool receiving() const { return receiving_; }
    std::size_t carryOverSize() const { return carry_.size(); }
    std::size_t receivedLen() const { return frame_.size(); }
    std::size_t frameLen() const { return frameLen_; }
    int messageNumber() const { return msgNumber_; }
    void reset();

    static constexpr std::size_t kReadChunk = 32768;

private:
    std::size_t restOfFrame() const;

    std::vector<unsigned char> carry_;
    std::vector<unsigned char> frame_;
    std::vector<unsigned char> atHand_;
    std::size_t frameLen_ = 0;
    std::size_t nextReadLen_ = frame::kHeaderSize;
    int msgNumber_ = 0;
    bool receiving_ = false;
};
