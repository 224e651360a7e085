/*
 * Turns one frame into a header and body, reading the header first because its number picks the
 * body's class.
 */
#include "net/MessageFactory.h"

#include "app/ByteBuffer.h"
#include "engine/base/Log.h"
#include "net/Head.h"
#include "net/IMsgBody.h"

void MessageFactory::decode(ByteBuffer* frame, Head*& head, IMsgBody*& body) {
    head = new Head(frame);
    body = createBody(head->msgNumber);
    if (body == nullptr)
        return;
    body->read(frame);
    if (frame->hasFailed()) {
        engine::logWarning("message %d: body ends before its last field, dropped", head->msgNumber);
        delete body;
        body = nullptr;
    }
}
