/*
 * Parses a received frame's header with frame::readHeader, copies the four fields into public
 * members and logs them.
 */
#include "net/Head.h"

#include "engine/base/Log.h"
#include "net/Frame.h"

Head::Head(ByteBuffer* frame) {
    const frame::Header header = frame::readHeader(frame);
    msgLen = header.length;
    msgSeq = header.seq;
    msgNumber = header.number;
    msgZip = header.zip;
    engine::log("msgLen:%d--msgSeq:%d--msgNumber:%d--msgZip:%d", msgLen, msgSeq, msgNumber, msgZip);
}
