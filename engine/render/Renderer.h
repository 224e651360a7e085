#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BatchBuffer.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/Vertex.h"
#include "engine/render/backend/RenderBackend.h"

namespace engine {

class Texture2D;
class ShaderProgram;

// Draws one frame through a RenderBackend. Nodes hand it quads and triangles in world coordinates (design
// points); it batches consecutive ones that share texture, blend function and program into one draw call.
// World coordinates map onto the viewport through the projection (by default 1 point = 1 pixel of the frame).
// Used on the GL thread only.
class Renderer {
public:
    static std::unique_ptr<Renderer> createNull();
    // Own EGL context on Mesa's surfaceless platform, drawing into an off-screen w x h buffer. Null when no
    // EGL/GLES 2 is available (logged).
    static std::unique_ptr<Renderer> createGles2Headless(int widthPx, int heightPx);
    // The GL context the host made current (a window); frames go to framebuffer 0.
    static std::unique_ptr<Renderer> createGles2ForCurrentContext(int widthPx, int heightPx);

    explicit Renderer(std::unique_ptr<RenderBackend> backend, int widthPx, int heightPx);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer most recently made or begun (textures and programs use its back end); may be null.
    static Renderer* current();

    RenderBackend* backend() const { return backend_.get(); }
    bool hasGL() const { return backend_->hasGL(); }

    // Binds the frame target, sets the viewport and projection and clears with the clear colour.
    void beginFrame(int widthPx, int heightPx);
    // Flushes what is batched and finishes the frame.
    void endFrame();
    unsigned drawCallsLastFrame() const { return drawCallsLastFrame_; }
    unsigned drawCallsThisFrame() const;
    void setClearColor(const Color4F& color) { clearColor_ = color; }

    // World rect (design points) drawn over the viewport rect (pixels, may exceed the frame: no-border
    // policy). Kept across frames until set again; beginFrame resets to the whole frame when never set.
    void setProjection(const Size& worldSize, const Rect& viewportPx);
    const Size& getWorldSize() const { return worldSize_; }
    const Rect& getViewportPx() const { return viewportPx_; }
    // World point to frame pixel (y up) under the current projection.
    Vec2 worldToPixel(const Vec2& world) const;

    // The frame read back as RGBA, rows top to bottom (what the screen shows). Empty on the null back end.
    Image readPixels();

    // --- drawing (world coordinates) ---
    // texture null: untextured (program must not sample). program null: the cache's default for the case.
    void drawQuad(const V3F_C4B_T2F_Quad& quad, Texture2D* texture, const BlendFunc& blend,
                  ShaderProgram* program);
    void drawQuads(const V3F_C4B_T2F_Quad* quads, std::size_t count, Texture2D* texture,
                   const BlendFunc& blend, ShaderProgram* program);
    // A solid rect of size at the origin of transform's space (colour layers).
    void drawSolidQuad(const AffineTransform& transform, const Size& size, const Color4B& color);
    // A triangle list (3 vertices per triangle).
    void drawTriangles(const V3F_C4B_T2F* vertices, std::size_t count, Texture2D* texture,
                       const BlendFunc& blend, ShaderProgram* program);
    // Sends the batched vertices to the back end now.
    void flush();

    // --- clipping: a world rect; nested clips intersect. Axis-aligned bounds of the rect are used. ---
    void pushScissor(const Rect& worldRect);
    void popScissor();
    std::size_t scissorDepth() const { return scissors_.size(); }
    // The scissor in pixels now in force (the whole target when none).
    Rect currentScissorPx() const;

    // Which channels later drawing writes (all again at every beginFrame). Alpha alone erases a render
    // texture's picture without touching its colours.
    void setColorMask(bool red, bool green, bool blue, bool alpha);

    // --- render to texture: draws go into target (an RGBA texture made with initAsRenderTarget) ---
    // The world is the texture's pixel size. Targets nest; clips of the frame do not apply inside.
    void pushRenderTarget(Texture2D* target);
    void popRenderTarget();
    void clearTarget(const Color4F& color);
    // The bound target read back, rows top to bottom.
    Image readTarget();

    // Headless gles2 only: lose the GL context and get a new one (tests of the reload after a loss).
    bool simulateContextLoss();

private:
    struct Target {
        unsigned handle = 0;
        Texture2D* texture = nullptr;
        int widthPx = 0, heightPx = 0;
        Size worldSize;
        Rect viewportPx;
    };
    void applyTarget();
    Rect frameViewportPx() const;
    void applyScissor();
    void computeMvp();
    void append(const V3F_C4B_T2F* vertices, std::size_t count, bool quads, Texture2D* texture,
                const BlendFunc& blend, ShaderProgram* program);
    void resolveFrameClear();
    bool foldBatchIntoClear(Color4F& clear) const;
    Texture2D* solidTexture();
    void whitenTexCoords(std::size_t from, std::size_t to);

    std::unique_ptr<RenderBackend> backend_;
    int frameW_ = 0, frameH_ = 0;
    bool projectionSet_ = false;
    Size worldSize_;
    Rect viewportPx_;
    std::vector<Rect> scissors_;  // pixel rects (already intersected)
    std::vector<Target> targets_;
    Color4F clearColor_{0.f, 0.f, 0.f, 1.f};
    // The frame's clear waits for the first flush, which may fold a flat full-frame quad into it.
    bool clearPending_ = false;
    float mvp_[16] = {};
    unsigned drawCallsLastFrame_ = 0;

    // batch
    BatchBuffer<V3F_C4B_T2F> vertices_;
    BatchBuffer<uint16_t> indices_;
    Texture2D* batchTexture_ = nullptr;
    ShaderProgram* batchProgram_ = nullptr;
    BlendFunc batchBlend_;
    // Plain colour is drawn through the picture program over white texels: one program and one
    // fragment variant in the driver for both kinds of drawing instead of two.
    Texture2D* solid_ = nullptr;
    std::vector<std::vector<Rect>> savedFrameScissors_;  // clips below each pushed target
};

}  // namespace engine
