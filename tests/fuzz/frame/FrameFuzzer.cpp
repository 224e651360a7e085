// libFuzzer target: random bytes through the frame reassembly (in chunks the input itself
// chooses) and the decoding of every completed frame, then the same bytes read as the body of
// every catalogue class and as the reply text of every HTTP reply class. Nothing may read
// outside the bytes, crash or leak.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ByteBuffer.h"
#include "net/FrameAssembler.h"
#include "net/Head.h"
#include "net/IMsgBody.h"
#include "net/MessageFactory.h"
#include "service/HttpResponseObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte sets the read size, as the network thread's reads would vary.
    const std::size_t chunk = 1 + data[0] % 64;
    FrameAssembler assembler;
    std::vector<unsigned char> frame;
    std::size_t pos = 1;
    int guard = 0;
    while ((pos < size || assembler.carryOverSize() > 0) && guard++ < 100000) {
        const std::size_t want = std::min(chunk, assembler.nextReadLen());
        const std::size_t n = pos < size ? std::min(want, size - pos) : 0;
        const auto r = assembler.step(data + pos, n, frame);
        pos += n;
        if (r == FrameAssembler::Result::Malformed)
            break;
        if (r != FrameAssembler::Result::Frame) {
            if (n == 0)
                break;  // carry-over alone cannot complete anything more
            continue;
        }
        ByteBuffer buffer(frame.data(), static_cast<int>(frame.size()), true);
        Head* head = nullptr;
        IMsgBody* body = nullptr;
        MessageFactory::decode(&buffer, head, body);
        delete head;
        delete body;
    }

    static const std::vector<int32_t> numbers = MessageFactory::knownNumbers();
    for (int32_t number : numbers) {
        ByteBuffer buffer(data, static_cast<int>(size), true);
        IMsgBody* body = MessageFactory::createBody(number);
        body->read(&buffer);
        // A body read back out must write without trouble.
        ByteBuffer out;
        ByteBuffer* p = &out;
        body->write(&p);
        delete body;
    }

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<HttpResponseObject> replies[] = {
        std::make_unique<RegistHttpResponse>(), std::make_unique<ServerListResponse>(),
        std::make_unique<ShopResponse>(), std::make_unique<VersionHttpResponse>(),
        std::make_unique<ConfigHttpResponse>()};
    for (auto& reply : replies) reply->read(text);
    return 0;
}
