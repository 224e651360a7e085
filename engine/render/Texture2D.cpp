#include "engine/render/Texture2D.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/backend/RenderBackend.h"

namespace engine {

namespace {
// Set and reset around single loads on the GL thread; an atomic keeps loader threads that read it race-free.
std::atomic<PixelFormat> g_defaultFormat{PixelFormat::RGBA8888};
}  // namespace

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) {
    g_defaultFormat = format;
}
PixelFormat Texture2D::getDefaultAlphaPixelFormat() {
    return g_defaultFormat;
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    return createWithImage(image, getDefaultAlphaPixelFormat());
}

Texture2D* Texture2D::createWithImage(const Image& image, PixelFormat format) {
    auto* t = new Texture2D();
    return autoreleasedIfInitialised(t, t->initWithImage(image, format));
}

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    releaseHandle();
}

bool Texture2D::initWithImage(const Image& image) {
    return initWithImage(image, getDefaultAlphaPixelFormat());
}

bool Texture2D::initWithImage(Image&& image) {
    return initWithImage(std::move(image), getDefaultAlphaPixelFormat());
}

bool Texture2D::initWithImage(const Image& image, PixelFormat format) {
    if (image.isEmpty())
        return false;
    return initWithRGBA(std::vector<uint8_t>(image.getData()), format, image.getWidth(), image.getHeight());
}

bool Texture2D::initWithImage(Image&& image, PixelFormat format) {
    if (image.isEmpty())
        return false;
    const int width = image.getWidth(), height = image.getHeight();
    std::vector<uint8_t> rgba = std::move(image.data());
    image = Image();
    return initWithRGBA(std::move(rgba), format, width, height);
}

bool Texture2D::initWithRGBA(std::vector<uint8_t>&& rgba, PixelFormat format, int widthPx, int heightPx) {
    // Converted in place and taken over: a large sheet once had three copies alive at its load
    // (the decode, the premultiplied copy and the texture's own), which set the game's peak.
    const std::size_t n = static_cast<std::size_t>(widthPx) * heightPx;
    if (rgba.size() < n * 4)
        return false;
    const bool opaque = premultiplyAlpha(rgba.data(), n);
    bool ok;
    if (format == PixelFormat::RGBA8888) {
        ok = initWithPixels(std::move(rgba), format, widthPx, heightPx);
    } else {
        std::vector<uint8_t> converted = convertFromRGBA8888(rgba.data(), n, format);
        std::vector<uint8_t>().swap(rgba);
        ok = initWithPixels(std::move(converted), format, widthPx, heightPx);
    }
    // Opaque pixels stay opaque in every format: full alpha keeps all its bits.
    opaque_ = ok && (opaque || !formatHasAlpha(format));
    return ok;
}

bool Texture2D::initWithData(const void* data, std::size_t size, PixelFormat format, int widthPx,
                             int heightPx) {
    if (widthPx <= 0 || heightPx <= 0 || widthPx > 16384 || heightPx > 16384)
        return false;
    std::size_t need = static_cast<std::size_t>(widthPx) * heightPx * bytesPerPixel(format);
    if (!data || size < need)
        return false;
    releaseHandle();
    const auto* bytes = static_cast<const uint8_t*>(data);
    pixels_.assign(bytes, bytes + need);
    std::vector<uint8_t>().swap(encoded_);
    opaque_ = !formatHasAlpha(format);
    width_ = widthPx;
    height_ = heightPx;
    format_ = format;
    renderTarget_ = false;
    return true;
}

bool Texture2D::initWithPixels(std::vector<uint8_t>&& pixels, PixelFormat format, int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0 || widthPx > 16384 || heightPx > 16384)
        return false;
    const std::size_t need = static_cast<std::size_t>(widthPx) * heightPx * bytesPerPixel(format);
    if (pixels.size() < need)
        return false;
    releaseHandle();
    pixels_ = std::move(pixels);
    pixels_.resize(need);
    std::vector<uint8_t>().swap(encoded_);
    opaque_ = !formatHasAlpha(format);
    width_ = widthPx;
    height_ = heightPx;
    format_ = format;
    renderTarget_ = false;
    return true;
}

bool Texture2D::initWithEncoded(std::vector<uint8_t>&& encoded, PixelFormat format, int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0 || widthPx > 16384 || heightPx > 16384 || encoded.empty())
        return false;
    releaseHandle();
    std::vector<uint8_t>().swap(pixels_);
    encoded_ = std::move(encoded);
    opaque_ = false;  // known once decoded
    width_ = widthPx;
    height_ = heightPx;
    format_ = format;
    renderTarget_ = false;
    return true;
}

void Texture2D::decodeEncoded() {
    std::vector<uint8_t> encoded;
    encoded.swap(encoded_);
    Image image;
    if (image.initWithData(encoded.data(), encoded.size()) && image.getWidth() == width_ &&
        image.getHeight() == height_ && initWithImage(std::move(image), format_))
        return;
    logError("Texture2D: cannot decode %s (%s); it draws nothing", filePath_.c_str(),
             image.getError().empty() ? "its size changed" : image.getError().c_str());
    // Clear texels in a format that has them: zeros of a format without alpha would be black.
    format_ = PixelFormat::RGBA8888;
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    opaque_ = false;
}

bool Texture2D::initAsRenderTarget(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0 || widthPx > 16384 || heightPx > 16384)
        return false;
    releaseHandle();
    pixels_.clear();
    std::vector<uint8_t>().swap(encoded_);
    opaque_ = false;
    width_ = widthPx;
    height_ = heightPx;
    format_ = PixelFormat::RGBA8888;
    renderTarget_ = true;
    return true;
}

bool Texture2D::reloadFromImage(const Image& image) {
    if (renderTarget_)
        return false;
    if (image.isEmpty() || image.getWidth() != width_ || image.getHeight() != height_) {
        invalidateHandle();
        return false;
    }
    std::string requested = requestedName_, path = filePath_;
    bool ok = initWithImage(image, format_);
    requestedName_ = requested;
    filePath_ = path;
    return ok;
}

void Texture2D::setAntiAliasTexParameters() {
    setFilter(true);
}

void Texture2D::setAliasTexParameters() {
    setFilter(false);
}

void Texture2D::setFilter(bool linear) {
    if (linear == linear_)
        return;
    linear_ = linear;
    // Set on the texture in place: uploading again would lose what was drawn into a render target.
    Renderer* r = Renderer::current();
    if (handle_ && r && r->backend()->contextId() == handleContext_)
        r->backend()->setTextureFilter(handle_, linear_);
}

unsigned Texture2D::handleFor(RenderBackend* backend) {
    if (!backend || width_ <= 0)
        return 0;
    if (handle_ && handleContext_ == backend->contextId())
        return handle_;
    if (!encoded_.empty())
        decodeEncoded();
    // A handle from an earlier context is gone with it; nothing to delete.
    handle_ =
        backend->createTexture(width_, height_, format_, renderTarget_ ? nullptr : pixels_.data(), linear_);
    handleContext_ = backend->contextId();
    if (!handle_)
        logError("Texture2D: cannot make a %dx%d %s texture", width_, height_, pixelFormatName(format_));
    // GL keeps its own copy, and a picture from a file is read again after a context loss: a second
    // copy here would double what every screen's pictures cost.
    if (handle_ && backend->hasGL() && !filePath_.empty() && !renderTarget_)
        std::vector<uint8_t>().swap(pixels_);
    return handle_;
}

void Texture2D::invalidateHandle() {
    releaseHandle();
}

void Texture2D::releaseHandle() {
    Renderer* r = Renderer::current();
    if (handle_ && r && r->backend()->contextId() == handleContext_)
        r->backend()->deleteTexture(handle_);
    handle_ = 0;
    handleContext_ = 0;
}

}  // namespace engine
