// libFuzzer target: random bytes as a picture file (PNG, JPEG, ".pvr.ccz" or a bare PVR, found by
// the signature). A decoded picture has exactly its pixels, and survives a PNG round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image image;
    if (!image.initWithData(data, size)) {
        if (!image.isEmpty() || image.getError().empty())
            std::abort();
        return 0;
    }
    const std::size_t pixels = static_cast<std::size_t>(image.getWidth()) * image.getHeight();
    if (image.getData().size() != pixels * 4)
        std::abort();
    if (pixels <= 256 * 256) {
        const std::vector<uint8_t> png = image.encodePNG();
        engine::Image back;
        if (!back.initWithData(png.data(), png.size()) || back.getData() != image.getData())
            std::abort();
    }
    return 0;
}
