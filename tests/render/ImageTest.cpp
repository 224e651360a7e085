/*
 * Feeds hand-built PNG, JPEG and PVR/CCZ bytes to Image and checks the decoded pixels, the error
 * texts and the memory used, then checks conversions between RGBA8888 and the other pixel formats.
 * pvr2 and pvr3 write uncompressed files and ccz wraps either in a compressed container. Several
 * bad inputs are valid files with a few bytes patched, so the offsets in the tests depend on the
 * layouts the helpers write.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

extern "C" {
#include <jpeglib.h>
}

#include "engine/render/Image.h"
#include "engine/render/PixelFormat.h"

using engine::Image;
using engine::PixelFormat;

namespace {

std::vector<uint8_t> le32(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}
void put(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A PVR v2 file: 52-byte header, then the pixels.
std::vector<uint8_t> pvr2(uint32_t type, uint32_t w, uint32_t h, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> f;
    // Thirteen 32-bit fields make the 52 bytes: header size, height before width, mipmap count,
    // format type, data size, five zeros, the tag and a surface count.
    put(f, le32(52));
    put(f, le32(h));
    put(f, le32(w));
    put(f, le32(0));
    put(f, le32(type));
    put(f, le32(static_cast<uint32_t>(pixels.size())));
    for (int i = 0; i < 5; ++i) put(f, le32(0));
    f.insert(f.end(), {'P', 'V', 'R', '!'});
    put(f, le32(1));
    put(f, pixels);
    return f;
}

// A PVR v3 file with the channel order and bit counts of an uncompressed format.
std::vector<uint8_t> pvr3(const char order[4], const uint8_t bits[4], uint32_t w, uint32_t h,
                          const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> f;
    put(f, le32(0x03525650u));
    put(f, le32(0));
    f.insert(f.end(), order, order + 4);
    f.insert(f.end(), bits, bits + 4);
    for (uint32_t v : {0u, 0u, h, w, 1u, 1u, 1u, 1u}) put(f, le32(v));
    put(f, le32(4));  // metadata size
    // Four bytes of metadata push the pixels from offset 52 to 56, so a decoder that ignores the
    // metadata size would read these as the first pixel.
    put(f, le32(0xdeadbeef));
    put(f, pixels);
    return f;
}

// Puts a 16-byte header before a zlib stream. The length in it is that of the unpacked data and is
// big-endian, unlike the PVR fields; it fills bytes 12 to 15, which later tests patch.
std::vector<uint8_t> ccz(const std::vector<uint8_t>& pvr) {
    // compressBound gives the worst case, so compress has room; it then sets size to the bytes
    // really written, and the buffer is cut to that.
    uLongf size = compressBound(static_cast<uLong>(pvr.size()));
    std::vector<uint8_t> z(size);
    compress(z.data(), &size, pvr.data(), static_cast<uLong>(pvr.size()));
    z.resize(size);
    std::vector<uint8_t> f = {'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0};
    uint32_t n = static_cast<uint32_t>(pvr.size());
    f.insert(f.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
    put(f, z);
    return f;
}

std::vector<uint8_t> encodeJpeg(int w, int h, const std::vector<uint8_t>& rgb) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // Given a null pointer, jpeg_mem_dest allocates the buffer and may replace it as it grows, so
    // mem and size are final only after jpeg_finish_compress. The buffer belongs to the caller,
    // hence the copy and the free.
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = w;
    c.image_height = h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(&rgb[c.next_scanline * w * 3]);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&c);
    std::free(mem);
    return out;
}

// A small PNG whose header claims another size (its CRC mended, so only the data can give it away).
std::vector<uint8_t> pngClaiming(uint32_t w, uint32_t h) {
    std::vector<uint8_t> png = Image(4, 4, std::vector<uint8_t>(64, 9)).encodePNG();
    // Width is at bytes 16 to 19 and height at 20 to 23, both big-endian, after the 8-byte
    // signature and the IHDR chunk's length and type.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = uint8_t(w >> (24 - 8 * i));
        png[20 + i] = uint8_t(h >> (24 - 8 * i));
    }
    // The checksum covers the chunk's 4-byte type and 13 data bytes, 17 from offset 12, and is
    // stored right behind them at 29.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; ++i) png[29 + i] = uint8_t(crc >> (24 - 8 * i));
    return png;
}

// Whether decoding these bytes fails without the address space growing by more than 64 MB. A
// decoder that believes a header allocates the size it claims and dies there; it runs in a child
// process so that the limit holds for the decoding alone.
bool failsWithinMemory(const std::vector<uint8_t>& bytes) {
    const pid_t child = fork();
    if (child == 0) {
        std::ifstream statm("/proc/self/statm");
        unsigned long long pages = 0;
        statm >> pages;
        // The first number in statm is the process's present size in pages. The limit is set
        // relative to it, as the mappings inherited from the test program already count towards
        // RLIMIT_AS.
        const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (64u << 20);
        const rlimit space = {limit, limit};
        setrlimit(RLIMIT_AS, &space);
        try {
            Image img;
            // _exit skips the exit handlers and the flushing of buffers copied from the parent.
            // Code 0 means the decoder refused the bytes, 2 that it accepted them.
            _exit(img.initWithData(bytes.data(), bytes.size()) ? 2 : 0);
        } catch (...) {
            _exit(3);  // out of memory, as the limit meant
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has not exited normally, so a crash gives false just as codes 2
    // and 3 do.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// The fully transparent blue and the pixel with alpha 4 would lose colour if they were
// premultiplied on the way, and the two rows differ, so a flip would show too.
TEST(Image, PngRoundTripKeepsStraightAlphaAndRowOrder) {
    std::vector<uint8_t> px = {255, 0,  0,  255, 0, 255, 0, 128, 0,   0,   255, 0,
                               10,  20, 30, 40,  1, 2,   3, 4,   200, 100, 50,  255};
    Image src(3, 2, px);
    std::vector<uint8_t> png = src.encodePNG();
    ASSERT_FALSE(png.empty());
    Image back;
    ASSERT_TRUE(back.initWithData(png.data(), png.size()));
    EXPECT_EQ(back.getWidth(), 3);
    EXPECT_EQ(back.getHeight(), 2);
    EXPECT_EQ(back.getData(), px);
    EXPECT_EQ(back.getSourceFormat(), Image::Format::PNG);
}

TEST(Image, JpegDecodesToOpaqueRgba) {
    std::vector<uint8_t> rgb(16 * 8 * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 200;
        rgb[i + 1] = 40;
        rgb[i + 2] = 90;
    }
    std::vector<uint8_t> jpg = encodeJpeg(16, 8, rgb);
    Image img;
    ASSERT_TRUE(img.initWithData(jpg.data(), jpg.size())) << img.getError();
    EXPECT_EQ(img.getWidth(), 16);
    EXPECT_FALSE(img.hasAlpha());
    uint32_t p = img.pixelAt(5, 5);
    EXPECT_NEAR(int(p >> 24), 200, 3);
    EXPECT_NEAR(int((p >> 16) & 255), 40, 3);
    EXPECT_NEAR(int((p >> 8) & 255), 90, 3);
    EXPECT_EQ(p & 255, 255u);
}

TEST(Image, PvrCczFormatsDecode) {
    // One 2x1 image per format: a white opaque pixel and a black transparent (or dark) one.
    struct Case {
        const char* name;
        uint32_t v2type;
        std::vector<uint8_t> pixels;
        // Expected values are 0xRRGGBBAA. The second RGB565 pixel, bytes 1F 00, is the
        // little-endian word 0x001F: full blue, and opaque as the format has no alpha, so
        // 0x0000FFFF. RGB5A1's 3E 00 is full blue with the alpha bit clear: 0x0000FF00.
        uint32_t first, second;
    } cases[] = {
        {"RGBA8888", 0x12, {255, 255, 255, 255, 0, 0, 0, 0}, 0xFFFFFFFF, 0x00000000},
        {"RGB888", 0x15, {255, 255, 255, 0, 0, 255}, 0xFFFFFFFF, 0x0000FFFF},
        {"RGB565", 0x13, {0xFF, 0xFF, 0x1F, 0x00}, 0xFFFFFFFF, 0x0000FFFF},
        {"RGBA4444", 0x10, {0xFF, 0xFF, 0x0F, 0x00}, 0xFFFFFFFF, 0x000000FF},
        {"RGB5A1", 0x11, {0xFF, 0xFF, 0x3E, 0x00}, 0xFFFFFFFF, 0x0000FF00},
        {"I8", 0x16, {255, 64}, 0xFFFFFFFF, 0x404040FF},
        {"AI88", 0x17, {255, 255, 64, 0}, 0xFFFFFFFF, 0x40404000},
        {"A8", 0x1B, {255, 0}, 0x000000FF, 0x00000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = ccz(pvr2(c.v2type, 2, 1, c.pixels));
        Image img;
        ASSERT_TRUE(img.initWithData(file.data(), file.size())) << img.getError();
        EXPECT_EQ(img.getSourceFormat(), Image::Format::PVR_CCZ);
        EXPECT_EQ(img.pixelAt(0, 0), c.first);
        EXPECT_EQ(img.pixelAt(1, 0), c.second);
    }
    const char order[4] = {'r', 'g', 'b', 'a'};
    const uint8_t bits[4] = {8, 8, 8, 8};
    std::vector<uint8_t> v3 = ccz(pvr3(order, bits, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}));
    Image img;
    ASSERT_TRUE(img.initWithData(v3.data(), v3.size())) << img.getError();
    EXPECT_EQ(img.pixelAt(0, 0), 0x01020304u);
    EXPECT_EQ(img.pixelAt(0, 1), 0x05060708u);
    // Flagged as premultiplied: decoded to straight alpha like every image, so the texture does not
    // multiply the colours a second time.
    std::vector<uint8_t> pre = pvr3(order, bits, 1, 2, {64, 32, 0, 128, 10, 20, 30, 255});
    // Byte 4 is the low byte of the flags field, where bit 1 marks premultiplied colour. Red 64 at
    // alpha 128 becomes 64 * 255 / 128 = 127.5, expected as 0x80; green 32 becomes 63.75, expected
    // as 0x40.
    pre[4] = 0x02;
    std::vector<uint8_t> preFile = ccz(pre);
    ASSERT_TRUE(img.initWithData(preFile.data(), preFile.size())) << img.getError();
    EXPECT_EQ(img.pixelAt(0, 0), 0x80400080u);
    EXPECT_EQ(img.pixelAt(0, 1), 0x0A141EFFu);
}

TEST(Image, MalformedFilesGiveAnErrorNotACrash) {
    std::vector<uint8_t> good = ccz(pvr2(0x12, 4, 4, std::vector<uint8_t>(64, 7)));
    std::vector<uint8_t> png = Image(4, 4, std::vector<uint8_t>(64, 9)).encodePNG();
    std::vector<uint8_t> shortPixels = ccz(pvr2(0x12, 64, 64, std::vector<uint8_t>(64, 7)));  // says 64x64
    // At 4 bytes a pixel this claims 40,000,000,000 bytes, more than 32 bits can count.
    std::vector<uint8_t> huge = ccz(pvr2(0x12, 100000, 100000, {}));
    std::vector<uint8_t> pvrtc = ccz(pvr2(0x19, 4, 4, std::vector<uint8_t>(8, 0)));
    std::vector<uint8_t> encrypted = good;
    encrypted[3] = 'p';
    std::vector<uint8_t> badLength = good;
    // The PVR file is 52 + 64 = 116 bytes, 0x74; the flipped bit makes the header declare 0x34,
    // 52, while the stream still unpacks to 116.
    badLength[15] ^= 0x40;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"unknown signature", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"ccz header cut", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"ccz stream cut", std::vector<uint8_t>(good.begin(), good.end() - 12)},
        {"ccz wrong length", badLength},
        {"ccz encrypted", encrypted},
        {"pvr pixels short of the size", shortPixels},
        {"pvr too large", huge},
        {"pvr compressed format", pvrtc},
        {"png cut", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"jpeg header only", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image img;
        EXPECT_FALSE(img.initWithData(c.bytes.data(), c.bytes.size()));
        EXPECT_TRUE(img.isEmpty());
        EXPECT_FALSE(img.getError().empty());
    }
    Image missing;
    EXPECT_FALSE(missing.initWithFile(std::string(QG_BINARY_DIR) + "/no/such/file.png"));
}

// Sizes that tiny files claim are refused before the pixels are allocated.
TEST(Image, ADeclaredSizeTheDataCannotHoldIsRefusedBeforeAllocating) {
    std::vector<uint8_t> rgb(16 * 16 * 3, 128);
    std::vector<uint8_t> jpeg = encodeJpeg(16, 16, rgb);
    std::vector<uint8_t> bigJpeg = jpeg;  // SOF0 height and width, patched to 8000x8000
    // Starts after the two-byte start marker. FF C0 is followed by two length bytes and one of
    // precision, so height is at i + 5 and width at i + 7, high byte first. The bound on i + 8
    // keeps the patch inside the file.
    for (std::size_t i = 2; i + 8 < bigJpeg.size(); ++i) {
        if (bigJpeg[i] == 0xFF && bigJpeg[i + 1] == 0xC0) {
            bigJpeg[i + 5] = bigJpeg[i + 7] = 8000 >> 8;
            bigJpeg[i + 6] = bigJpeg[i + 8] = 8000 & 0xFF;
            break;
        }
    }
    std::vector<uint8_t> gib = {'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0, 0x40, 0, 0, 0};
    std::vector<uint8_t> gibWithData = gib;
    gibWithData.resize(200, 0x55);
    std::vector<uint8_t> quarterGib = gibWithData;
    // 0x10000000 equals 8192 * 8192 * 4. The 184 bytes behind the header cannot fill it: deflate
    // expands by about 1032 to one at best, here some 190 KB.
    quarterGib[12] = 0x10;  // 256 MiB: a length the largest texture has, not 200 bytes
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"png over the largest texture", pngClaiming(16384, 16384), "PNG: bad size"},
        {"png within it, data far short", pngClaiming(8192, 8192), "PNG: data too short for its size"},
        {"jpeg data far short", bigJpeg, "JPEG: data too short for its size"},
        {"ccz claiming 1 GiB in 16 bytes", gib, "CCZ: bad length"},
        {"ccz claiming 1 GiB in 200 bytes", gibWithData, "CCZ: bad length"},
        {"ccz claiming 256 MiB in 200 bytes", quarterGib, "CCZ: data too short for its length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The child reports only an exit code, so the bytes are decoded again below for the error
        // text. This assertion comes first, so a decoder that allocates the claimed size does not
        // get to do so in the test process.
        ASSERT_TRUE(failsWithinMemory(c.bytes));
        Image img;
        EXPECT_FALSE(img.initWithData(c.bytes.data(), c.bytes.size()));
        EXPECT_NE(img.getError().find(c.error), std::string::npos) << img.getError();
    }

    // What the data can hold still decodes.
    Image ok;
    EXPECT_TRUE(ok.initWithData(jpeg.data(), jpeg.size())) << ok.getError();
}

TEST(PixelFormat, ConversionsFromRgba8888) {
    // Premultiplied pixels: opaque orange, half-transparent grey, a faint red (alpha 100).
    const uint8_t rgba[12] = {255, 128, 0, 255, 64, 64, 64, 128, 100, 0, 0, 100};
    struct Case {
        PixelFormat format;
        // RGB565 of the orange is red 31, green 32, blue 0: 0xFC00, stored as 00 FC. For RGB5A1
        // the grey's 64 at alpha 128 is divided back to 128, 16 in five bits, giving 0x8421. The
        // I8 values fit the usual luma weights: 0.299 * 255 + 0.587 * 128 is about 151.
        std::vector<uint8_t> bytes;
    } cases[] = {
        {PixelFormat::RGBA8888, {255, 128, 0, 255, 64, 64, 64, 128, 100, 0, 0, 100}},
        {PixelFormat::RGB888, {255, 128, 0, 64, 64, 64, 100, 0, 0}},
        // 16-bit words, little-endian on this machine.
        {PixelFormat::RGB565, {0x00, 0xFC, 0x08, 0x42, 0x00, 0x60}},
        {PixelFormat::RGBA4444, {0x0F, 0xF8, 0x48, 0x44, 0x06, 0x60}},
        // One bit of alpha: a kept pixel shows its own (unpremultiplied) colour, a dropped one no colour at
        // all (premultiplied colour under zero alpha would be added to what is behind it).
        {PixelFormat::RGB5A1, {0x01, 0xFC, 0x21, 0x84, 0x00, 0x00}},
        {PixelFormat::A8, {255, 128, 100}},
        {PixelFormat::I8, {151, 64, 30}},
        {PixelFormat::AI88, {151, 255, 64, 128, 30, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::pixelFormatName(c.format));
        std::vector<uint8_t> out = engine::convertFromRGBA8888(rgba, 3, c.format);
        EXPECT_EQ(out, c.bytes);
        EXPECT_EQ(out.size(), 3 * engine::bytesPerPixel(c.format));
        // Back to 32 bits: within the precision of the format.
        std::vector<uint8_t> back = engine::convertToRGBA8888(out.data(), 3, c.format);
        // One step of a 4-bit channel is 255 / 15 = 17, and of a 5-bit one about 8.
        int tol = c.format == PixelFormat::RGBA4444 ? 17 : 8;
        if (c.format == PixelFormat::RGBA8888 || c.format == PixelFormat::RGB565 ||
            c.format == PixelFormat::RGBA4444) {
            // Only the first pixel's colour is compared; it is opaque, so its premultiplied and
            // straight values agree.
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], rgba[k], tol) << k;
        }
    }
}

TEST(PixelFormat, PremultiplyRounds) {
    uint8_t px[8] = {255, 255, 255, 128, 200, 100, 50, 0};
    engine::premultiplyAlpha(px, 2);
    // 255 * 128 / 255 is 128, where a plain shift by 8 would give 127. Zero alpha clears the
    // colour, and alpha itself stays as it was.
    EXPECT_EQ(px[0], 128);
    EXPECT_EQ(px[3], 128);
    EXPECT_EQ(px[4], 0);
    EXPECT_EQ(px[6], 0);
}
