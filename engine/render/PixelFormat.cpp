/*
 * Converts pixel arrays between 8-bit RGBA and the smaller layouts, and switches RGBA colour
 * between straight and premultiplied alpha. Both converters work on tightly packed pixels without
 * row padding, take a pixel count and return a new buffer sized from it. Packed 16-bit pixels go
 * through put16 and get16 in the machine's own byte order, and widen stretches their short
 * channels back to 8 bits. Narrowing loses precision, and whole channels in some formats, so a
 * round trip need not return the input.
 */
#include "engine/render/PixelFormat.h"

#include <algorithm>
#include <cstring>

namespace engine {

// Sizes the output of convertFromRGBA8888, and the steps by which both converters move their
// pointers must agree with it. The switch has no default, which lets compilers warn when a new
// format is not handled; the last return covers values outside the enum.
std::size_t bytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888:
            return 4;
        case PixelFormat::RGB888:
            return 3;
        case PixelFormat::A8:
        case PixelFormat::I8:
            return 1;
        case PixelFormat::RGB565:
        case PixelFormat::AI88:
        case PixelFormat::RGBA4444:
        case PixelFormat::RGB5A1:
            return 2;
    }
    return 4;
}

const char* pixelFormatName(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888:
            return "RGBA8888";
        case PixelFormat::RGB888:
            return "RGB888";
        case PixelFormat::RGB565:
            return "RGB565";
        case PixelFormat::A8:
            return "A8";
        case PixelFormat::I8:
            return "I8";
        case PixelFormat::AI88:
            return "AI88";
        case PixelFormat::RGBA4444:
            return "RGBA4444";
        case PixelFormat::RGB5A1:
            return "RGB5A1";
    }
    return "?";
}

namespace {
// The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and pure green
// gives 150.
inline uint8_t luminance(const uint8_t* p) {
    return static_cast<uint8_t>((p[0] * 299u + p[1] * 587u + p[2] * 114u + 500u) / 1000u);
}
// Copying bytes avoids an unaligned 16-bit access, since the buffers are only byte-aligned as far
// as their type tells.
inline void put16(uint8_t* out, uint16_t v) {
    std::memcpy(out, &v, 2);
}
inline uint16_t get16(const uint8_t* in) {
    uint16_t v;
    std::memcpy(&v, in, 2);
    return v;
}
// Repeats the top bits in the empty low ones so that the full range is reached: 5-bit 31 becomes
// 255, where a plain shift would stop at 248, and 16 becomes 132. The value must already be masked
// to the given number of bits.
inline uint8_t widen(unsigned v, unsigned bits) {
    switch (bits) {
        case 1:
            return v ? 255 : 0;
        case 4:
            return static_cast<uint8_t>(v << 4 | v);
        case 5:
            return static_cast<uint8_t>(v << 3 | v >> 2);
        case 6:
            return static_cast<uint8_t>(v << 2 | v >> 4);
        default:
            return static_cast<uint8_t>(v);
    }
}
}  // namespace

// Lists the formats without alpha, so a new format counts as having it until it is added here.
bool formatHasAlpha(PixelFormat format) {
    return format != PixelFormat::RGB888 && format != PixelFormat::RGB565 && format != PixelFormat::I8;
}

// Works in place and returns whether all pixels were opaque, which is also true for a count of
// zero. Applying it twice darkens translucent pixels twice. A channel of 200 at alpha 128 becomes
// 100.
bool premultiplyAlpha(uint8_t* rgba, std::size_t pixelCount) {
    bool opaque = true;
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        unsigned a = rgba[3];
        // Text and UI pictures are mostly clear or opaque pixels.
        if (a == 255)
            continue;
        opaque = false;
        if (a == 0) {
            // Clears colour hidden under zero alpha, which premultiplied blending would otherwise
            // add to the background.
            rgba[0] = rgba[1] = rgba[2] = 0;
            continue;
        }
        rgba[0] = static_cast<uint8_t>((rgba[0] * a + 127) / 255);
        rgba[1] = static_cast<uint8_t>((rgba[1] * a + 127) / 255);
        rgba[2] = static_cast<uint8_t>((rgba[2] * a + 127) / 255);
    }
    return opaque;
}

// Undoes premultiplyAlpha as far as rounding allows: 200 at alpha 128 was stored as 100 and comes
// back as 199. The minimum caps colours brighter than their alpha, which would overflow a byte,
// and zero alpha gives black because nothing can be recovered.
void unpremultiplyAlpha(uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        unsigned a = rgba[3];
        if (a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            rgba[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (rgba[c] * 255u + a / 2) / a));
    }
}

// The buffer starts zeroed, so a null input yields n zero pixels of the right size, not an empty
// vector.
std::vector<uint8_t> convertFromRGBA8888(const uint8_t* rgba, std::size_t n, PixelFormat format) {
    std::vector<uint8_t> out(n * bytesPerPixel(format));
    if (!rgba)
        return out;
    uint8_t* o = out.data();
    const uint8_t* p = rgba;
    switch (format) {
        case PixelFormat::RGBA8888:
            std::memcpy(o, rgba, n * 4);
            break;
        case PixelFormat::RGB888:
            for (std::size_t i = 0; i < n; ++i, p += 4, o += 3) {
                o[0] = p[0];
                o[1] = p[1];
                o[2] = p[2];
            }
            break;
        case PixelFormat::RGB565:
            for (std::size_t i = 0; i < n; ++i, p += 4, o += 2)
                put16(o, static_cast<uint16_t>((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3)));
            break;
        case PixelFormat::A8:
            for (std::size_t i = 0; i < n; ++i, p += 4) *o++ = p[3];
            break;
        case PixelFormat::I8:
            for (std::size_t i = 0; i < n; ++i, p += 4) *o++ = luminance(p);
            break;
        case PixelFormat::AI88:
            for (std::size_t i = 0; i < n; ++i, p += 4, o += 2) {
                // Written as two separate bytes, so unlike the 16-bit formats the order does not
                // depend on the machine.
                o[0] = luminance(p);
                o[1] = p[3];
            }
            break;
        case PixelFormat::RGBA4444:
            for (std::size_t i = 0; i < n; ++i, p += 4, o += 2)
                put16(o, static_cast<uint16_t>((p[0] >> 4) << 12 | (p[1] >> 4) << 8 | (p[2] >> 4) << 4 |
                                               (p[3] >> 4)));
            break;
        case PixelFormat::RGB5A1:
            // The one alpha bit makes a pixel opaque or empty: an opaque one takes its straight colour, an
            // empty one none (premultiplied colour left under zero alpha would be added to the background).
            for (std::size_t i = 0; i < n; ++i, p += 4, o += 2) {
                uint16_t v = 0;
                if (p[3] >= 128) {
                    // Works on a copy because the input is const. A channel of 100 at alpha 128
                    // becomes 199 and is stored as 24.
                    uint8_t c[4] = {p[0], p[1], p[2], p[3]};
                    unpremultiplyAlpha(c, 1);
                    v = static_cast<uint16_t>((c[0] >> 3) << 11 | (c[1] >> 3) << 6 | (c[2] >> 3) << 1 | 1);
                }
                put16(o, v);
            }
            break;
    }
    return out;
}

// Each case must advance p by exactly its pixel size, or all later pixels are read from the wrong
// place. Null input gives n zeroed pixels.
std::vector<uint8_t> convertToRGBA8888(const uint8_t* data, std::size_t n, PixelFormat format) {
    std::vector<uint8_t> out(n * 4);
    if (!data)
        return out;
    uint8_t* o = out.data();
    const uint8_t* p = data;
    for (std::size_t i = 0; i < n; ++i, o += 4) {
        switch (format) {
            case PixelFormat::RGBA8888:
                std::memcpy(o, p, 4);
                p += 4;
                break;
            case PixelFormat::RGB888:
                o[0] = p[0];
                o[1] = p[1];
                o[2] = p[2];
                o[3] = 255;
                p += 3;
                break;
            case PixelFormat::RGB565: {
                uint16_t v = get16(p);
                p += 2;
                o[0] = widen(v >> 11, 5);
                // Green 128 was stored as 32 and widens to 130, so even opaque colours can shift
                // slightly.
                o[1] = widen((v >> 5) & 63, 6);
                o[2] = widen(v & 31, 5);
                o[3] = 255;
                break;
            }
            case PixelFormat::A8:
                // Only alpha was stored, so the colour comes back as black.
                o[0] = o[1] = o[2] = 0;
                o[3] = *p++;
                break;
            case PixelFormat::I8:
                o[0] = o[1] = o[2] = *p++;
                o[3] = 255;
                break;
            case PixelFormat::AI88:
                o[0] = o[1] = o[2] = p[0];
                o[3] = p[1];
                p += 2;
                break;
            case PixelFormat::RGBA4444: {
                uint16_t v = get16(p);
                p += 2;
                o[0] = widen(v >> 12, 4);
                o[1] = widen((v >> 8) & 15, 4);
                o[2] = widen((v >> 4) & 15, 4);
                o[3] = widen(v & 15, 4);
                break;
            }
            case PixelFormat::RGB5A1: {
                uint16_t v = get16(p);
                p += 2;
                o[0] = widen(v >> 11, 5);
                o[1] = widen((v >> 6) & 31, 5);
                o[2] = widen((v >> 1) & 31, 5);
                // The single bit becomes 0 or 255, so a pixel is either fully clear or fully
                // opaque.
                o[3] = widen(v & 1, 1);
                break;
            }
        }
    }
    return out;
}

}  // namespace engine
