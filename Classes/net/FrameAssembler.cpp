/*
 * Collects received bytes into one frame at a time. step joins the carry-over and the new bytes,
 * reads the header once to learn the length, moves what belongs to the frame into frame_ and keeps
 * the rest for the next call. After a finished frame the carry-over may already hold another,
 * which a step without new bytes brings out.
 */
#include "net/FrameAssembler.h"

#include <algorithm>

#include "net/Frame.h"

void FrameAssembler::reset() {
    carry_.clear();
    frame_.clear();
    frameLen_ = 0;
    nextReadLen_ = frame::kHeaderSize;
    msgNumber_ = 0;
    receiving_ = false;
}

std::size_t FrameAssembler::restOfFrame() const {
    return std::min(frameLen_ - frame_.size(), kReadChunk);
}

FrameAssembler::Result FrameAssembler::step(const unsigned char* data, std::size_t len,
                                            std::vector<unsigned char>& frameOut) {
    atHand_.clear();
    atHand_.swap(carry_);
    if (len > 0)
        atHand_.insert(atHand_.end(), data, data + len);
    if (atHand_.empty())
        return Result::NeedMore;

    std::size_t used = 0;
    if (!receiving_) {
        // A split header waits whole in the carry-over; nothing goes into frame_ before the length
        // is known.
        if (atHand_.size() < frame::kHeaderSize) {
            carry_.swap(atHand_);
            return Result::NeedMore;
        }
        frameLen_ = frame::lengthOf(atHand_.data());
        if (frameLen_ < frame::kHeaderSize || frameLen_ > frame::kMaxFrameSize) {
            reset();
            return Result::Malformed;
        }
        msgNumber_ = frame::numberOf(atHand_.data());
        receiving_ = true;
        frame_.clear();
        frame_.reserve(frameLen_);
    }
    const std::size_t missing = frameLen_ - frame_.size();
    const std::size_t take = std::min(missing, atHand_.size());
    frame_.insert(frame_.end(), atHand_.begin(), atHand_.begin() + static_cast<std::ptrdiff_t>(take));
    used = take;
    carry_.assign(atHand_.begin() + static_cast<std::ptrdiff_t>(used), atHand_.end());

    if (frame_.size() < frameLen_) {
        // Of a 40000-byte frame with 11 bytes in, 39989 are missing, so the next read asks for
        // 32768.
        nextReadLen_ = restOfFrame();
        return Result::NeedMore;
    }
    frameOut.swap(frame_);
    // The swap left the caller's old bytes in frame_; they must not count as received.
    frame_.clear();
    receiving_ = false;
    frameLen_ = 0;
    nextReadLen_ = frame::kHeaderSize;
    return Result::Frame;
}
