#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Texture storage formats. Images decode to 32-bit RGBA; a texture converts to its format when it is made.
enum class PixelFormat {
    RGBA8888,
    RGB888,
    RGB565,
    A8,
    I8,
    AI88,
    RGBA4444,
    RGB5A1,
};

// Bytes one pixel takes in the format.
std::size_t bytesPerPixel(PixelFormat format);
const char* pixelFormatName(PixelFormat format);

// Converts premultiplied RGBA8888 pixels to format (RGB5A1 keeps a pixel whole or drops it). 16-bit formats
// are native-endian 16-bit words as GL reads them; AI88 is intensity then alpha; I8 and AI88 take the
// luminance (NTSC weights).
std::vector<uint8_t> convertFromRGBA8888(const uint8_t* rgba, std::size_t pixelCount, PixelFormat format);
// The reverse (bits widened by replication), for reading stored textures back.
std::vector<uint8_t> convertToRGBA8888(const uint8_t* data, std::size_t pixelCount, PixelFormat format);
// Straight alpha to premultiplied, in place. True when every pixel was opaque.
bool premultiplyAlpha(uint8_t* rgba, std::size_t pixelCount);
// Whether a texel of the format can be anything but opaque.
bool formatHasAlpha(PixelFormat format);
// Premultiplied to straight alpha, in place (what GL targets hold back to what images carry).
void unpremultiplyAlpha(uint8_t* rgba, std::size_t pixelCount);

}  // namespace engine
