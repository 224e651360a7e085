#pragma once

#include <cstdint>
#include <vector>

class ByteBuffer;
class Head;
class IMsgBody;

// Decodes received frames: the header into a Head, the body into the class its message number
// names (the catalogue, MessageCatalogue.cpp). Nothing here dispatches; Service does.
class MessageFactory {
public:
    // Decodes one frame. The body is null for a number outside the catalogue and for a body
    // that ends before its last field. The caller owns both; the frame stays the caller's.
    static void decode(ByteBuffer* frame, Head*& head, IMsgBody*& body);
    // A new empty body of the number's class, or null for a number outside the catalogue.
    static IMsgBody* createBody(int32_t msgNumber);
    // Every number of the catalogue, ascending.
    static std::vector<int32_t> knownNumbers();

private:
    MessageFactory() = delete;
};
