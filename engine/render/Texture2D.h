#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/PixelFormat.h"

namespace engine {

class Image;
class RenderBackend;

// A texture: converted pixels kept on the CPU side (so a lost GL context is repaired by uploading them again)
// and the back end's handle, made on first use. Colours are stored with premultiplied alpha. A texture
// read from a file (getFilePath() not empty) lets go of its pixels once GL has them: the texture cache
// reads the file again after a context loss. One made from a file's encoded bytes (initWithEncoded)
// decodes them at its first use: a picture a screen loads but never shows costs no decode.
class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(const Image& image);
    static Texture2D* createWithImage(const Image& image, PixelFormat format);

    Texture2D();
    ~Texture2D() override;

    // Uses the default pixel format (see setDefaultAlphaPixelFormat).
    bool initWithImage(const Image& image);
    // rgba: straight-alpha RGBA rows top to bottom; converted to format with premultiplied colours.
    bool initWithImage(const Image& image, PixelFormat format);
    // The same, taking the image's pixels over (the image is left empty).
    bool initWithImage(Image&& image);
    bool initWithImage(Image&& image, PixelFormat format);
    // Pixels already in format (rows top to bottom, premultiplied when they carry alpha).
    bool initWithData(const void* data, std::size_t size, PixelFormat format, int widthPx, int heightPx);
    // The same, taking the pixels over without a copy.
    bool initWithPixels(std::vector<uint8_t>&& pixels, PixelFormat format, int widthPx, int heightPx);
    // A PNG's bytes, whose header said widthPx x heightPx, decoded into format at the first handleFor.
    // A decode that fails then leaves the texture fully transparent (logged).
    bool initWithEncoded(std::vector<uint8_t>&& encoded, PixelFormat format, int widthPx, int heightPx);
    bool awaitsDecode() const { return !encoded_.empty(); }
    // An RGBA8888 texture with undefined contents, the colour buffer of a render target.
    bool initAsRenderTarget(int widthPx, int heightPx);

    // The format new textures from images get. Callers set it for one load and reset it afterwards.
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    Size getContentSizeInPixels() const { return getContentSize(); }
    PixelFormat getPixelFormat() const { return format_; }
    bool hasPremultipliedAlpha() const { return true; }
    // Every texel fully opaque: known for pictures made from images, and for formats without alpha;
    // false when not known. Such a picture drawn opaque needs no blending.
    bool isOpaque() const { return opaque_; }
    // Empty for a file's texture once uploaded to GL (see above).
    const std::vector<uint8_t>& getPixelData() const { return pixels_; }

    // The name the caller asked for when this texture was loaded ("" for plain engine loads).
    const std::string& getRequestedName() const { return requestedName_; }
    void setRequestedName(const std::string& name) { requestedName_ = name; }
    // The full path the texture was read from ("" for textures made in memory).
    const std::string& getFilePath() const { return filePath_; }
    void setFilePath(const std::string& path) { filePath_ = path; }

    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isRenderTarget() const { return renderTarget_; }

    // The handle on backend, uploading the pixels when the texture has none in the back end's current
    // context. 0 when the back end cannot make it.
    unsigned handleFor(RenderBackend* backend);
    // Forgets the handle (after a context loss) so that the next use uploads again.
    void invalidateHandle();
    // Replaces the pixels with a fresh decode of the same format (reload after a context loss).
    bool reloadFromImage(const Image& image);

private:
    bool initWithRGBA(std::vector<uint8_t>&& rgba, PixelFormat format, int widthPx, int heightPx);
    void releaseHandle();
    void setFilter(bool linear);
    void decodeEncoded();

    int width_ = 0, height_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    std::vector<uint8_t> pixels_;
    std::vector<uint8_t> encoded_;
    bool linear_ = true;
    bool opaque_ = false;
    bool renderTarget_ = false;
    unsigned handle_ = 0;
    unsigned handleContext_ = 0;
    std::string requestedName_;
    std::string filePath_;
};

}  // namespace engine
