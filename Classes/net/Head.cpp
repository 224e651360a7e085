#include "net/Head.h"

#include "app/ByteBuffer.h"
#include "engine/base/Log.h"

Head::Head(ByteBuffer* frame) {
    msgLen = static_cast<uint16_t>(frame->readShort());
    msgSeq = frame->readInt();
    msgNumber = frame->readInt();
    msgZip = static_cast<uint8_t>(frame->readByte());
    engine::log("msgLen:%d--msgSeq:%d--msgNumber:%d--msgZip:%d", msgLen, msgSeq, msgNumber, msgZip);
}
