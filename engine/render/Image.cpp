/*
 * Turns encoded pictures into the class's single pixel form, straight-alpha RGBA with rows top to
 * bottom, and writes that form back as PNG. The loaders lead to initWithData, which picks a
 * decoder from the leading bytes; the decoder checks the declared size against a side limit and
 * against what the input could hold, and only then allocates pixels. A .pvr.ccz is inflated first
 * and then takes the plain PVR path. Refusals inside the decoders go through fail, which empties
 * the image and keeps a reason, so a failed load also discards the picture held before.
 */
#include "engine/render/Image.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

extern "C" {
#include <jpeglib.h>
}

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// The largest texture side a phone takes. Every declared size is checked against it, and against
// what the data can hold, before anything is allocated: a header is only a claim.
constexpr int kMaxSide = 8192;
// zlib's deflate cannot expand one byte into more than this many.
constexpr uint64_t kMaxInflateRatio = 1032;

// Each byte is widened before its shift: as a plain int, a first byte of 0x80 or more shifted by
// 24 would run into the sign bit. The bytes 00 00 01 02 give 258.
uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint16_t be16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
// Reads byte by byte, so p needs no alignment and the result does not depend on the host's byte
// order.
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}
}  // namespace

Image::Image(int width, int height, std::vector<uint8_t> rgba) {
    // Too short a buffer leaves the image empty with no error text. The product is taken in size_t
    // so that a large size does not overflow int.
    if (width > 0 && height > 0 && rgba.size() >= static_cast<std::size_t>(width) * height * 4) {
        width_ = width;
        height_ = height;
        data_ = std::move(rgba);
        // Surplus bytes are cut off, so data_ holds exactly width * height * 4 bytes; a 2x2 image
        // given 20 bytes keeps 16.
        data_.resize(static_cast<std::size_t>(width) * height * 4);
        source_ = Format::RAW;
    }
}

// Returns false so that a decoder can refuse in one statement, "return fail(...)". The size is
// zeroed together with the pixels because isEmpty looks at the size alone.
bool Image::fail(const std::string& why) {
    width_ = height_ = 0;
    data_.clear();
    error_ = why;
    return false;
}

bool Image::readFile(const std::string& fullPath, std::vector<uint8_t>& bytes) {
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    bytes.clear();
    if (!in)
        return false;
    // Sized once from the file's length: reading through a stream iterator grew the buffer by
    // doubling, and every screen change reads its sheets.
    const std::streamoff length = in.tellg();
    // The stream was opened at its end to learn the length, so it must be moved back before
    // reading.
    in.seekg(0);
    if (length > 0) {
        bytes.resize(static_cast<std::size_t>(length));
        in.read(reinterpret_cast<char*>(bytes.data()), length);
        // Cut to what was really read, in case the file gave fewer bytes than its length promised.
        // An empty file skips this block and still counts as read; initWithData then refuses it.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    return true;
}

bool Image::initWithFile(const std::string& fullPath) {
    std::vector<uint8_t> bytes;
    if (!readFile(fullPath, bytes))
        return fail("cannot open " + fullPath);
    if (!initWithData(bytes.data(), bytes.size())) {
        // The decoder has already emptied the image, so only the path is put in front of its
        // reason, as in "a.png: PNG: bad size".
        error_ = fullPath + ": " + error_;
        return false;
    }
    return true;
}

bool Image::initWithData(const uint8_t* data, std::size_t size) {
    // A reason left by an earlier load must not outlive a successful one. Four bytes are the least
    // needed for the signature tests below that have no size check of their own.
    error_.clear();
    if (!data || size < 4)
        return fail("no image data");
    if (size >= 8 && png_sig_cmp(data, 0, 8) == 0)
        return decodePNG(data, size);
    if (data[0] == 0xFF && data[1] == 0xD8)
        return decodeJPEG(data, size);
    // "CCZp" is let through too, so that decodePVRCCZ can name the exact reason for refusing it
    // instead of "unknown image format".
    if (std::memcmp(data, "CCZ!", 4) == 0 || std::memcmp(data, "CCZp", 4) == 0)
        return decodePVRCCZ(data, size);
    // Version 3 starts with the bytes 'P' 'V' 'R' 3, which read as 0x03525650 in little-endian
    // order; version 2 carries "PVR!" at offset 44. Both headers are 52 bytes long, so that much
    // must be present before offset 44 is read.
    if (size >= 52 && (le32(data) == 0x03525650u || std::memcmp(data + 44, "PVR!", 4) == 0))
        return decodePVR(data, size);
    return fail("unknown image format");
}

bool Image::initWithRGBA(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba)
        return fail("bad size");
    width_ = width;
    height_ = height;
    // Copies the pixels, so the caller keeps its buffer, which must hold width * height * 4 bytes;
    // its length cannot be checked here.
    data_.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    source_ = Format::RAW;
    return true;
}

namespace {
// The header checks of a PNG, before any pixel is decoded: "" when they pass (img then holds the
// file open and must be freed), else why not.
std::string beginPNG(png_image& img, const uint8_t* data, std::size_t size) {
    // libpng needs the structure zeroed and its version set before the first call, otherwise it
    // refuses the read or follows stray pointers.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return "not a PNG";
    // When this call fails libpng has already released its own state, so only the refusals after
    // it need png_image_free.
    if (!png_image_begin_read_from_memory(&img, data, size))
        return std::string("PNG: ") + img.message;
    if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide) {
        png_image_free(&img);
        return "PNG: bad size";
    }
    // The pixels are a deflate stream within the file: its bits per pixel (IHDR, after the 8-byte
    // signature and the chunk's length and type) bound how large an image these bytes can hold.
    static const int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    // Offsets 24 and 25 can be read because libpng has just parsed the header chunk: 8 bytes of
    // signature, 8 of length and type, then 4 each of width and height come before them.
    const int depth = data[24], colourType = data[25];
    const int channels = colourType < 7 ? kChannels[colourType] : 0;
    const uint64_t pixelBits = uint64_t(img.width) * img.height * depth * (channels ? channels : 1);
    // A 1000x1000 image with four 8-bit channels takes 4,000,000 bytes, so a file under 3,876
    // bytes (4,000,000 / 1032, rounded up) is refused. Filter bytes are not counted, which keeps
    // the bound on the lenient side.
    if (pixelBits / 8 > uint64_t(size) * kMaxInflateRatio) {
        png_image_free(&img);
        return "PNG: data too short for its size";
    }
    return "";
}
}  // namespace

// Leaves *width and *height untouched on failure. beginPNG leaves a read open when it passes, so
// it has to be freed here even though no pixels are wanted.
bool Image::probePNG(const uint8_t* data, std::size_t size, int* width, int* height) {
    png_image img;
    if (!data || !beginPNG(img, data, size).empty())
        return false;
    *width = static_cast<int>(img.width);
    *height = static_cast<int>(img.height);
    png_image_free(&img);
    return true;
}

bool Image::decodePNG(const uint8_t* data, std::size_t size) {
    png_image img;
    const std::string why = beginPNG(img, data, size);
    if (!why.empty())
        return fail(why);
    // Must be read before the format is replaced by RGBA on the next line, which would make every
    // PNG seem to have alpha.
    hasAlpha_ = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    img.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE works from img.format, so the buffer has the right size only after the format
    // is set.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(img));
    // The zero stride means tightly packed rows, top row first. No background colour is needed
    // since alpha is kept.
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        std::string why = img.message;
        png_image_free(&img);
        return fail("PNG: " + why);
    }
    width_ = static_cast<int>(img.width);
    height_ = static_cast<int>(img.height);
    data_ = std::move(pixels);
    source_ = Format::PNG;
    return true;
}

namespace {
// mgr has to stay the first member: libjpeg hands back a pointer to it, and jpegErrorExit casts
// that to the whole structure.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};
// libjpeg's own handler ends the process. This one must not return either, so it saves the text
// while cinfo is still valid and jumps back to the setjmp in decodeJpegInto.
void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    longjmp(err->jump, 1);
}
// Drops warnings and trace messages. Damage that libjpeg counts as a mere warning therefore does
// not stop the decode.
void jpegSilence(j_common_ptr, int) {}

// Kept free of C++ objects with destructors: longjmp leaves it on errors.
bool decodeJpegInto(const uint8_t* data, std::size_t size, uint8_t** out, int* w, int* h, char* why) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    // The error manager goes in before jpeg_create_decompress, which can itself report an error.
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    *out = nullptr;
    // Fatal libjpeg errors from any call below land here. *out was nulled beforehand, so free is
    // harmless if the jump comes before the malloc, and it lives in the caller's variable, so its
    // value survives the jump.
    if (setjmp(err.jump)) {
        std::snprintf(why, JMSG_LENGTH_MAX + 16, "JPEG: %s", err.message);
        jpeg_destroy_decompress(&cinfo);
        std::free(*out);
        *out = nullptr;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // The source reads straight from data without a copy, so data must stay alive until decoding
    // ends.
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > kMaxSide ||
        cinfo.image_height > kMaxSide) {
        std::snprintf(why, JMSG_LENGTH_MAX + 16, "JPEG: bad size");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Before the decoder allocates its buffers: Huffman coding gives every 8x8 block of the first
    // component at least one bit. (Arithmetic-coded files can beat that; they are rare enough to
    // be held to it too.)
    const uint64_t blocks =
        uint64_t(cinfo.comp_info[0].width_in_blocks) * cinfo.comp_info[0].height_in_blocks;
    // An 8192x8192 picture with a full-resolution first component has 1024 * 1024 blocks, so it
    // needs at least 131,072 bytes to pass.
    if (blocks > uint64_t(size) * 8) {
        std::snprintf(why, JMSG_LENGTH_MAX + 16, "JPEG: data too short for its size");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Set after jpeg_read_header, which fills in a default, and before the start, which fixes it.
    // Gray sources then also arrive as three bytes per pixel, as the stride below expects.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width == 0 || cinfo.output_height == 0 || cinfo.output_width > kMaxSide ||
        cinfo.output_height > kMaxSide || cinfo.output_components != 3) {
        std::snprintf(why, JMSG_LENGTH_MAX + 16, "JPEG: bad size");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    *w = static_cast<int>(cinfo.output_width);
    *h = static_cast<int>(cinfo.output_height);
    std::size_t stride = static_cast<std::size_t>(*w) * 3;
    *out = static_cast<uint8_t*>(std::malloc(stride * *h));
    if (!*out) {
        std::snprintf(why, JMSG_LENGTH_MAX + 16, "JPEG: out of memory");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // jpeg_read_scanlines advances output_scanline itself, so the row pointer is worked out anew
    // on each pass.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = *out + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}
}  // namespace

bool Image::decodeJPEG(const uint8_t* data, std::size_t size) {
    uint8_t* rgb = nullptr;
    int w = 0, h = 0;
    char why[JMSG_LENGTH_MAX + 16] = {0};
    if (!decodeJpegInto(data, size, &rgb, &w, &h, why))
        return fail(why);
    // From here rgb belongs to this function and is freed once its three bytes per pixel are
    // spread to four, with alpha 255.
    std::size_t n = static_cast<std::size_t>(w) * h;
    data_.resize(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        data_[i * 4] = rgb[i * 3];
        data_[i * 4 + 1] = rgb[i * 3 + 1];
        data_[i * 4 + 2] = rgb[i * 3 + 2];
        data_[i * 4 + 3] = 255;
    }
    std::free(rgb);
    width_ = w;
    height_ = h;
    hasAlpha_ = false;
    source_ = Format::JPEG;
    return true;
}

// ".pvr.ccz": a 16-byte header ("CCZ!", compression type and version as big-endian 16-bit words, a reserved
// word, the uncompressed length as a big-endian 32-bit word), then the zlib stream of a PVR file.
bool Image::decodePVRCCZ(const uint8_t* data, std::size_t size) {
    if (size < 16)
        return fail("CCZ: truncated header");
    if (std::memcmp(data, "CCZp", 4) == 0)
        return fail("CCZ: encrypted archives are not supported");
    if (be16(data + 4) != 0)
        return fail("CCZ: unknown compression");
    if (be16(data + 6) > 2)
        return fail("CCZ: unknown version");
    uLongf length = be32(data + 12);
    // A PVR header, at most a megabyte of metadata, and the pixels of the largest texture.
    const uint64_t largest = 52 + (1u << 20) + uint64_t(kMaxSide) * kMaxSide * 4;
    // Anything under 52 bytes cannot hold a PVR header. The upper limit comes to 269,484,084
    // bytes.
    if (length < 52 || length > largest)
        return fail("CCZ: bad length");
    // Keeps a tiny file from claiming a huge buffer: 100 bytes of stream allow a length of at most
    // 103,264.
    if (length > uint64_t(size - 16) * kMaxInflateRatio + 64)
        return fail("CCZ: data too short for its length");
    std::vector<uint8_t> pvr(length);
    uLongf got = length;
    int rc = uncompress(pvr.data(), &got, data + 16, static_cast<uLong>(size - 16));
    // A stream that ends properly but short returns Z_OK, so the byte count is compared as well.
    if (rc != Z_OK || got != length)
        return fail("CCZ: corrupt or truncated data");
    if (!decodePVR(pvr.data(), pvr.size()))
        return false;
    // Set after decodePVR, which has just marked the image as plain PVR.
    source_ = Format::PVR_CCZ;
    return true;
}

bool Image::decodePVR(const uint8_t* data, std::size_t size) {
    PixelFormat format;
    uint32_t width, height;
    std::size_t offset;
    bool premultiplied = false;
    if (size >= 52 && le32(data) == 0x03525650u) {
        // Version 3: 52-byte header, metadata, then the top mip level.
        uint32_t lo = le32(data + 8), hi = le32(data + 12);
        height = le32(data + 24);
        width = le32(data + 28);
        premultiplied = (le32(data + 4) & 0x02u) != 0;
        uint32_t metaSize = le32(data + 48);
        // The metadata is skipped unread; the pixels start right after it.
        offset = 52 + static_cast<std::size_t>(metaSize);
        struct Known {
            const char* order;
            uint32_t bits;
            PixelFormat format;
        };
        static const Known known[] = {
            {"rgba", 0x08080808u, PixelFormat::RGBA8888}, {"rgb\0", 0x00080808u, PixelFormat::RGB888},
            {"rgb\0", 0x00050605u, PixelFormat::RGB565},  {"rgba", 0x04040404u, PixelFormat::RGBA4444},
            {"rgba", 0x01050505u, PixelFormat::RGB5A1},   {"a\0\0\0", 0x00000008u, PixelFormat::A8},
            {"l\0\0\0", 0x00000008u, PixelFormat::I8},    {"la\0\0", 0x00000808u, PixelFormat::AI88},
        };
        bool found = false;
        for (const Known& k : known) {
            // The first four bytes name the channels and hi gives their widths, lowest byte first,
            // so both must match: "rgb" with 0x00050605 is 5, 6 and 5 bits, with 0x00080808 it is
            // 8 each.
            if (std::memcmp(&lo, k.order, 4) == 0 && hi == k.bits) {
                format = k.format;
                found = true;
                break;
            }
        }
        if (!found)
            return fail("PVR: unsupported pixel format");
    } else if (size >= 52 && std::memcmp(data + 44, "PVR!", 4) == 0) {
        if (le32(data) != 52)
            return fail("PVR: bad header length");
        height = le32(data + 4);
        width = le32(data + 8);
        // Only the low byte selects the pixel format; the higher bits of this word are ignored.
        switch (le32(data + 16) & 0xff) {
            case 0x10:
                format = PixelFormat::RGBA4444;
                break;
            case 0x11:
                format = PixelFormat::RGB5A1;
                break;
            case 0x12:
                format = PixelFormat::RGBA8888;
                break;
            case 0x13:
                format = PixelFormat::RGB565;
                break;
            case 0x15:
                format = PixelFormat::RGB888;
                break;
            case 0x16:
                format = PixelFormat::I8;
                break;
            case 0x17:
                format = PixelFormat::AI88;
                break;
            case 0x1B:
                format = PixelFormat::A8;
                break;
            default:
                return fail("PVR: unsupported pixel format");
        }
        offset = 52;
    } else {
        return fail("PVR: not a PVR file");
    }
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return fail("PVR: bad size");
    std::size_t n = static_cast<std::size_t>(width) * height;
    std::size_t need = n * bytesPerPixel(format);
    // offset is checked first because size - offset would wrap round to a huge number if it were
    // larger. Bytes past the top level, such as smaller mip levels, are allowed and ignored.
    if (offset > size || size - offset < need)
        return fail("PVR: truncated pixel data");
    data_ = convertToRGBA8888(data + offset, n, format);
    if (premultiplied)
        unpremultiplyAlpha(data_.data(), n);
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    hasAlpha_ = format == PixelFormat::RGBA8888 || format == PixelFormat::RGBA4444 ||
                format == PixelFormat::RGB5A1 || format == PixelFormat::A8 || format == PixelFormat::AI88;
    source_ = Format::PVR;
    return true;
}

std::vector<uint8_t> Image::encodePNG() const {
    std::vector<uint8_t> out;
    if (isEmpty())
        return out;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width_);
    img.height = static_cast<png_uint_32>(height_);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This is a libpng macro that takes the addresses of img and size itself, hence no "&". It
    // runs the encoder without storing anything, just to find the length.
    if (!png_image_write_get_memory_size(img, size, 0, data_.data(), 0, nullptr))
        return out;
    out.resize(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, data_.data(), 0, nullptr)) {
        out.clear();
        return out;
    }
    // The second call sets size to the bytes it wrote, and the buffer is cut to that. An empty
    // result means there was no picture or encoding failed.
    out.resize(size);
    return out;
}

bool Image::savePNG(const std::string& path) const {
    std::vector<uint8_t> png = encodePNG();
    // Through a temporary file: a full disk leaves no cut picture, and an older one stays whole.
    return !png.empty() && FileUtils::getInstance()->writeFile(path, png.data(), png.size());
}

uint32_t Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    const uint8_t* p = &data_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Red ends up in the top byte and alpha in the lowest, so opaque red reads 0xFF0000FF.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void Image::flipVertical() {
    std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<uint8_t> row(stride);
    // Stops at half the height: with 5 rows, 0 swaps with 4 and 1 with 3, and the middle one
    // stays. An empty image never enters the loop.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &data_[y * stride];
        uint8_t* b = &data_[(height_ - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace engine
