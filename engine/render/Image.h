#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelFormat.h"

namespace engine {

// Decoded pixels, always 32-bit RGBA with straight (not premultiplied) alpha, rows top to bottom.
// Reads PNG, JPEG and ".pvr.ccz" (zlib-wrapped PVR v2/v3 with uncompressed formats). A failed decode
// leaves the image empty and sets an error text; it never throws or aborts.
class Image {
public:
    enum class Format { UNKNOWN, PNG, JPEG, PVR_CCZ, PVR, RAW };

    Image() = default;
    Image(int width, int height, std::vector<uint8_t> rgba);

    bool initWithFile(const std::string& fullPath);
    // Format found from the bytes' signature.
    bool initWithData(const uint8_t* data, std::size_t size);
    bool initWithRGBA(int width, int height, const uint8_t* rgba);

    // The whole file as it is; false when it cannot be opened.
    static bool readFile(const std::string& fullPath, std::vector<uint8_t>& bytes);
    // A PNG's size from its header, with the checks a decode makes before it allocates; no pixel
    // is decoded. False for anything else, or a header those checks refuse.
    static bool probePNG(const uint8_t* data, std::size_t size, int* width, int* height);

    bool savePNG(const std::string& path) const;
    std::vector<uint8_t> encodePNG() const;

    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getData() const { return data_; }
    std::vector<uint8_t>& data() { return data_; }
    Format getSourceFormat() const { return source_; }
    // Whether the source had an alpha channel (JPEG and RGB PNGs have none).
    bool hasAlpha() const { return hasAlpha_; }
    const std::string& getError() const { return error_; }

    // RGBA of one pixel; (0,0,0,0) outside.
    uint32_t pixelAt(int x, int y) const;
    void flipVertical();

private:
    bool fail(const std::string& why);
    bool decodePNG(const uint8_t* data, std::size_t size);
    bool decodeJPEG(const uint8_t* data, std::size_t size);
    bool decodePVRCCZ(const uint8_t* data, std::size_t size);
    bool decodePVR(const uint8_t* data, std::size_t size);

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> data_;
    Format source_ = Format::UNKNOWN;
    bool hasAlpha_ = true;
    std::string error_;
};

}  // namespace engine
