#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/backend/Gles2Backend.h"
#include "engine/render/backend/NullBackend.h"

namespace engine {

namespace {
Renderer* g_current = nullptr;
constexpr std::size_t kMaxBatchVertices = 65532;  // 16-bit indices
}  // namespace

std::unique_ptr<Renderer> Renderer::createNull() {
    return std::make_unique<Renderer>(std::make_unique<NullBackend>(), 0, 0);
}

std::unique_ptr<Renderer> Renderer::createGles2Headless(int widthPx, int heightPx) {
    auto backend = Gles2Backend::createHeadless(widthPx, heightPx);
    if (!backend)
        return nullptr;
    return std::make_unique<Renderer>(std::move(backend), widthPx, heightPx);
}

std::unique_ptr<Renderer> Renderer::createGles2ForCurrentContext(int widthPx, int heightPx) {
    auto backend = Gles2Backend::createForCurrentContext();
    if (!backend)
        return nullptr;
    return std::make_unique<Renderer>(std::move(backend), widthPx, heightPx);
}

Renderer::Renderer(std::unique_ptr<RenderBackend> backend, int widthPx, int heightPx)
    : backend_(std::move(backend)), frameW_(widthPx), frameH_(heightPx) {
    worldSize_ = Size(static_cast<float>(widthPx), static_cast<float>(heightPx));
    viewportPx_ = Rect(0, 0, worldSize_.width, worldSize_.height);
    computeMvp();
    g_current = this;
}

Renderer::~Renderer() {
    vertices_.clear();
    if (batchTexture_)
        batchTexture_->release();
    if (batchProgram_)
        batchProgram_->release();
    if (solid_)
        solid_->release();
    // Programs and textures that outlive us must not hand our handles to the next context.
    if (g_current == this)
        g_current = nullptr;
}

Renderer* Renderer::current() {
    return g_current;
}

unsigned Renderer::drawCallsThisFrame() const {
    return backend_->drawCalls();
}

void Renderer::beginFrame(int widthPx, int heightPx) {
    g_current = this;
    frameW_ = widthPx;
    frameH_ = heightPx;
    if (!projectionSet_) {
        worldSize_ = Size(static_cast<float>(widthPx), static_cast<float>(heightPx));
        viewportPx_ = Rect(0, 0, worldSize_.width, worldSize_.height);
    }
    while (!targets_.empty()) popRenderTarget();
    scissors_.clear();
    vertices_.clear();
    indices_.clear();
    backend_->resetDrawCalls();
    backend_->beginFrame(widthPx, heightPx);
    backend_->setScissor(false, 0, 0, 0, 0);
    backend_->setColorMask(true, true, true, true);
    // Every change of target, clip or mask flushes first, so the clear still meets this state when
    // the first flush runs it.
    clearPending_ = true;
    applyTarget();
}

void Renderer::setColorMask(bool red, bool green, bool blue, bool alpha) {
    flush();
    backend_->setColorMask(red, green, blue, alpha);
}

void Renderer::endFrame() {
    flush();
    while (!targets_.empty()) popRenderTarget();
    backend_->endFrame();
    drawCallsLastFrame_ = backend_->drawCalls();
}

void Renderer::setProjection(const Size& worldSize, const Rect& viewportPx) {
    flush();
    projectionSet_ = true;
    worldSize_ = worldSize;
    viewportPx_ = viewportPx;
    if (targets_.empty())
        applyTarget();
}

Rect Renderer::frameViewportPx() const {
    // GL takes whole pixels; clips must map through the same rect as the drawing or their edges miss it.
    float x = std::round(viewportPx_.origin.x), y = std::round(viewportPx_.origin.y);
    return Rect(x, y, std::round(viewportPx_.origin.x + viewportPx_.size.width) - x,
                std::round(viewportPx_.origin.y + viewportPx_.size.height) - y);
}

Vec2 Renderer::worldToPixel(const Vec2& world) const {
    const Size& ws = targets_.empty() ? worldSize_ : targets_.back().worldSize;
    const Rect vp = targets_.empty() ? frameViewportPx() : targets_.back().viewportPx;
    float sx = ws.width > 0 ? vp.size.width / ws.width : 1.f;
    float sy = ws.height > 0 ? vp.size.height / ws.height : 1.f;
    return Vec2(vp.origin.x + world.x * sx, vp.origin.y + world.y * sy);
}

void Renderer::computeMvp() {
    const Size& ws = targets_.empty() ? worldSize_ : targets_.back().worldSize;
    float w = ws.width > 0 ? ws.width : 1.f;
    float h = ws.height > 0 ? ws.height : 1.f;
    std::fill(std::begin(mvp_), std::end(mvp_), 0.f);
    mvp_[0] = 2.f / w;
    mvp_[5] = 2.f / h;
    mvp_[10] = -1.f;
    mvp_[12] = -1.f;
    mvp_[13] = -1.f;
    mvp_[15] = 1.f;
}

void Renderer::applyTarget() {
    if (targets_.empty()) {
        backend_->bindRenderTarget(0);
        const Rect vp = frameViewportPx();
        backend_->setViewport(static_cast<int>(vp.origin.x), static_cast<int>(vp.origin.y),
                              static_cast<int>(vp.size.width), static_cast<int>(vp.size.height));
    } else {
        const Target& t = targets_.back();
        backend_->bindRenderTarget(t.handle);
        backend_->setViewport(0, 0, t.widthPx, t.heightPx);
    }
    computeMvp();
    applyScissor();
}

Rect Renderer::currentScissorPx() const {
    if (!scissors_.empty())
        return scissors_.back();
    if (!targets_.empty())
        return Rect(0, 0, static_cast<float>(targets_.back().widthPx),
                    static_cast<float>(targets_.back().heightPx));
    return Rect(0, 0, static_cast<float>(frameW_), static_cast<float>(frameH_));
}

void Renderer::applyScissor() {
    if (scissors_.empty()) {
        backend_->setScissor(false, 0, 0, 0, 0);
        return;
    }
    const Rect& r = scissors_.back();
    int x0 = static_cast<int>(std::lround(r.getMinX())), y0 = static_cast<int>(std::lround(r.getMinY()));
    int x1 = static_cast<int>(std::lround(r.getMaxX())), y1 = static_cast<int>(std::lround(r.getMaxY()));
    backend_->setScissor(true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Renderer::pushScissor(const Rect& worldRect) {
    flush();
    Vec2 p0 = worldToPixel(worldRect.origin);
    Vec2 p1 = worldToPixel(Vec2(worldRect.getMaxX(), worldRect.getMaxY()));
    Rect px(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y));
    if (!scissors_.empty()) {
        const Rect& outer = scissors_.back();
        float x0 = std::max(outer.getMinX(), px.getMinX()), y0 = std::max(outer.getMinY(), px.getMinY());
        float x1 = std::min(outer.getMaxX(), px.getMaxX()), y1 = std::min(outer.getMaxY(), px.getMaxY());
        px = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    scissors_.push_back(px);
    applyScissor();
}

void Renderer::popScissor() {
    if (scissors_.empty())
        return;
    flush();
    scissors_.pop_back();
    applyScissor();
}

void Renderer::pushRenderTarget(Texture2D* target) {
    if (!target || !target->isRenderTarget())
        return;
    flush();
    Target t;
    unsigned tex = target->handleFor(backend_.get());
    t.handle = tex ? backend_->createRenderTarget(tex) : 0;
    if (!t.handle) {
        logError("Renderer: cannot draw into a %dx%d texture", target->getPixelsWide(),
                 target->getPixelsHigh());
    }
    target->retain();
    t.texture = target;
    t.widthPx = target->getPixelsWide();
    t.heightPx = target->getPixelsHigh();
    t.worldSize = target->getContentSize();
    t.viewportPx = Rect(0, 0, t.worldSize.width, t.worldSize.height);
    savedFrameScissors_.push_back(scissors_);
    scissors_.clear();
    targets_.push_back(t);
    applyTarget();
}

void Renderer::popRenderTarget() {
    if (targets_.empty())
        return;
    flush();
    Target t = targets_.back();
    targets_.pop_back();
    if (t.handle)
        backend_->deleteRenderTarget(t.handle);
    if (t.texture)
        t.texture->release();
    scissors_ = savedFrameScissors_.back();
    savedFrameScissors_.pop_back();
    applyTarget();
}

void Renderer::clearTarget(const Color4F& color) {
    flush();
    backend_->setScissor(false, 0, 0, 0, 0);
    backend_->clear(color);
    applyScissor();
}

static Image readBack(RenderBackend* backend, int w, int h) {
    if (w <= 0 || h <= 0)
        return Image();
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    if (!backend->readPixels(0, 0, w, h, rgba.data()))
        return Image();
    // Targets hold premultiplied colours; images carry straight alpha.
    unpremultiplyAlpha(rgba.data(), static_cast<std::size_t>(w) * h);
    Image image(w, h, std::move(rgba));
    image.flipVertical();
    return image;
}

Image Renderer::readPixels() {
    flush();
    if (!targets_.empty()) {
        backend_->bindRenderTarget(0);
        Image image = readBack(backend_.get(), frameW_, frameH_);
        backend_->bindRenderTarget(targets_.back().handle);
        return image;
    }
    return readBack(backend_.get(), frameW_, frameH_);
}

Image Renderer::readTarget() {
    flush();
    if (targets_.empty())
        return readBack(backend_.get(), frameW_, frameH_);
    return readBack(backend_.get(), targets_.back().widthPx, targets_.back().heightPx);
}

bool Renderer::simulateContextLoss() {
    flush();
    auto* gl = dynamic_cast<Gles2Backend*>(backend_.get());
    if (!gl)
        return false;
    return gl->simulateContextLoss();
}

namespace {
// A quad's two triangles over its corners from b on (top-left, bottom-left, top-right, bottom-right).
inline void appendQuadIndices(BatchBuffer<uint16_t>& indices, uint16_t b) {
    uint16_t* idx = indices.extend(6);
    idx[0] = b;
    idx[1] = idx[4] = static_cast<uint16_t>(b + 1);
    idx[2] = idx[3] = static_cast<uint16_t>(b + 2);
    idx[5] = static_cast<uint16_t>(b + 3);
}
}  // namespace

Texture2D* Renderer::solidTexture() {
    if (!solid_) {
        // 3 x 3, not 1 x 1: the driver keys its shader variants on whether a texture's sides are
        // powers of two, and the pictures are mostly not. Linear like them for the same reason.
        const std::vector<uint8_t> white(3 * 3 * 4, 255);
        auto* t = new Texture2D();
        if (!t->initWithData(white.data(), white.size(), PixelFormat::RGBA8888, 3, 3)) {
            delete t;
            return nullptr;
        }
        solid_ = t;
    }
    return solid_;
}

// Untextured callers leave texture coordinates unset; drawn over the white texture they sample its
// middle.
void Renderer::whitenTexCoords(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) vertices_[i].u = vertices_[i].v = 0.5f;
}

void Renderer::append(const V3F_C4B_T2F* vertices, std::size_t count, bool quads, Texture2D* texture,
                      const BlendFunc& requested, ShaderProgram* program) {
    if (count == 0)
        return;
    ShaderCache* shaders = ShaderCache::getInstance();
    // Colour times a white texel is the colour itself, exactly, in any precision.
    bool solid = false;
    if (!texture && (!program || program == shaders->defaultProgram(false)) &&
        shaders->defaultProgram(true)) {
        if (Texture2D* white = solidTexture()) {
            texture = white;
            program = shaders->defaultProgram(true);
            solid = true;
        }
    }
    if (!program) {
        program = shaders->defaultProgram(texture != nullptr);
    }
    if (!program)
        return;
    // An opaque picture drawn opaque over anything gives its own texels: blending would only cost
    // the driver a read of every pixel under it (and a full-frame one the clear under it).
    BlendFunc blend = requested;
    if (texture && texture->isOpaque() && blend == BlendFunc::ALPHA_PREMULTIPLIED &&
        program == shaders->defaultProgram(true) &&
        std::all_of(vertices, vertices + count, [](const V3F_C4B_T2F& v) { return v.a == 255; }))
        blend = BlendFunc::DISABLE;
    if (texture != batchTexture_ || program != batchProgram_ || blend != batchBlend_ ||
        vertices_.size() + count > kMaxBatchVertices) {
        // An empty batch has nothing to send, and the frame's clear may still fold the next one.
        if (!vertices_.empty())
            flush();
        assignRetained(batchTexture_, texture);
        assignRetained(batchProgram_, program);
        batchBlend_ = blend;
    }
    // One quad that fits, what nearly every sprite and colour layer sends: no loop, no range insert.
    if (quads && count == 4 && vertices_.size() + 4 <= kMaxBatchVertices) {
        const auto b = static_cast<uint16_t>(vertices_.size());
        vertices_.append(vertices, 4);
        if (solid)
            whitenTexCoords(b, b + 4u);
        appendQuadIndices(indices_, b);
        return;
    }
    while (count > 0) {
        std::size_t room = kMaxBatchVertices - vertices_.size();
        std::size_t unit = quads ? 4 : 3;
        std::size_t take = std::min(count, room - room % unit);
        if (take == 0) {
            flush();
            continue;
        }
        auto base = static_cast<uint16_t>(vertices_.size());
        vertices_.append(vertices, take);
        if (solid)
            whitenTexCoords(base, vertices_.size());
        if (quads) {
            for (std::size_t q = 0; q < take / 4; ++q)
                appendQuadIndices(indices_, static_cast<uint16_t>(base + q * 4));
        } else {
            for (std::size_t i = 0; i < take; ++i) indices_.push_back(static_cast<uint16_t>(base + i));
        }
        vertices += take;
        count -= take;
        if (count > 0)
            flush();
    }
}

void Renderer::drawQuad(const V3F_C4B_T2F_Quad& quad, Texture2D* texture, const BlendFunc& blend,
                        ShaderProgram* program) {
    append(&quad.tl, 4, true, texture, blend, program);
}

void Renderer::drawQuads(const V3F_C4B_T2F_Quad* quads, std::size_t count, Texture2D* texture,
                         const BlendFunc& blend, ShaderProgram* program) {
    if (!quads)
        return;
    append(&quads->tl, count * 4, true, texture, blend, program);
}

void Renderer::drawSolidQuad(const AffineTransform& transform, const Size& size, const Color4B& color) {
    // Vertex colours are premultiplied, like texels.
    V3F_C4B_T2F corner;
    corner.r = static_cast<uint8_t>(color.r * color.a / 255);
    corner.g = static_cast<uint8_t>(color.g * color.a / 255);
    corner.b = static_cast<uint8_t>(color.b * color.a / 255);
    corner.a = color.a;
    // Top-left, bottom-left, top-right, bottom-right: the corners of (0, 0)-(w, h) through the transform.
    const float w = size.width, h = size.height;
    V3F_C4B_T2F q[4] = {corner, corner, corner, corner};
    q[0].x = transform.c * h + transform.tx;
    q[0].y = transform.d * h + transform.ty;
    q[1].x = transform.tx;
    q[1].y = transform.ty;
    q[2].x = transform.a * w + transform.c * h + transform.tx;
    q[2].y = transform.b * w + transform.d * h + transform.ty;
    q[3].x = transform.a * w + transform.tx;
    q[3].y = transform.b * w + transform.ty;
    append(q, 4, true, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, nullptr);
}

void Renderer::drawTriangles(const V3F_C4B_T2F* vertices, std::size_t count, Texture2D* texture,
                             const BlendFunc& blend, ShaderProgram* program) {
    if (!vertices)
        return;
    append(vertices, count - count % 3, false, texture, blend, program);
}

namespace {
// The unorm8 value GL stores for a clear channel.
int clearByte(float c) {
    return static_cast<int>(std::lround(std::min(1.f, std::max(0.f, c)) * 255.f));
}
}  // namespace

// A frame that opens with one flat quad over the whole frame (a fade's colour layer over an empty
// screen) needs no second full-frame pass: the quad blended over the clear colour becomes the clear
// colour. Folded only where the blend is exact in 8 bits (an opaque quad, or a clear channel of 0 or
// 255), so the pixels are those the draw would have made.
bool Renderer::foldBatchIntoClear(Color4F& clear) const {
    if (vertices_.size() != 4 || indices_.size() != 6 || !batchTexture_ || batchTexture_ != solid_ ||
        batchBlend_ != BlendFunc::ALPHA_PREMULTIPLIED || !targets_.empty() || !scissors_.empty() ||
        batchProgram_ != ShaderCache::getInstance()->defaultProgram(true))
        return false;
    const V3F_C4B_T2F& first = vertices_[0];
    const Rect vp = frameViewportPx();
    float xs[4], ys[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const V3F_C4B_T2F& v = vertices_[i];
        if (v.r != first.r || v.g != first.g || v.b != first.b || v.a != first.a || v.z < -1.f || v.z > 1.f)
            return false;
        // Through the projection (scale and offset only) to frame pixels.
        xs[i] = vp.origin.x + (v.x * mvp_[0] + mvp_[12] + 1.f) * 0.5f * vp.size.width;
        ys[i] = vp.origin.y + (v.y * mvp_[5] + mvp_[13] + 1.f) * 0.5f * vp.size.height;
    }
    const float minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    const float minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    // An axis-aligned rectangle: every corner on one of its two x and two y edges.
    for (std::size_t i = 0; i < 4; ++i)
        if ((xs[i] != minX && xs[i] != maxX) || (ys[i] != minY && ys[i] != maxY))
            return false;
    if (minX > 0.f || minY > 0.f || maxX < static_cast<float>(frameW_) || maxY < static_cast<float>(frameH_))
        return false;
    const int a = first.a;
    const int src[4] = {first.r, first.g, first.b, first.a};
    const int dst[4] = {clearByte(clear.r), clearByte(clear.g), clearByte(clear.b), clearByte(clear.a)};
    float out[4];
    for (int c = 0; c < 4; ++c) {
        if (a != 255 && dst[c] != 0 && dst[c] != 255)
            return false;
        // one * src + (1 - src alpha) * dst, saturated as a unorm target is
        int value = src[c] + (a == 255 || dst[c] == 0 ? 0 : 255 - a);
        out[c] = static_cast<float>(std::min(255, value)) / 255.f;
    }
    clear = Color4F(out[0], out[1], out[2], out[3]);
    return true;
}

void Renderer::resolveFrameClear() {
    clearPending_ = false;
    Color4F color = clearColor_;
    const bool folded = foldBatchIntoClear(color);
    backend_->clear(color);
    if (folded) {
        vertices_.clear();
        indices_.clear();
    }
}

void Renderer::flush() {
    if (clearPending_)
        resolveFrameClear();
    if (vertices_.empty() || !batchProgram_) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    RenderBackend::DrawState state;
    state.program = batchProgram_;
    state.texture = batchTexture_ ? batchTexture_->handleFor(backend_.get()) : 0;
    state.blend = batchBlend_;
    std::copy(std::begin(mvp_), std::end(mvp_), state.mvp);
    backend_->drawTriangles(state, vertices_.data(), vertices_.size(), indices_.data(), indices_.size());
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
