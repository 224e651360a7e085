#include "net/MessageFactory.h"

#include "app/ByteBuffer.h"
#include "net/Head.h"
#include "net/IMsgBody.h"
#include "service/Service.h"

MessageFactory* MessageFactory::shareMessageFactory() {
    static MessageFactory* instance = new MessageFactory();
    return instance;
}

void MessageFactory::dispatchMsg(ByteBuffer* frame) {
    Head* head = nullptr;
    IMsgBody* body = nullptr;
    decode(frame, head, body);
    delete frame;
    Service::shareService()->excute(head, body);
}
