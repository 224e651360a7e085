#pragma once

#include <memory>

#include "engine/render/backend/RenderBackend.h"

namespace engine {

// OpenGL ES 2.0. Headless: its own EGL context on Mesa's surfaceless platform drawing into an FBO with an
// RGBA texture. For a window: the context the host made current (frame target = framebuffer 0).
class Gles2Backend : public RenderBackend {
public:
    // Null when EGL or GLES 2 is not available (logged).
    static std::unique_ptr<Gles2Backend> createHeadless(int widthPx, int heightPx);
    static std::unique_ptr<Gles2Backend> createForCurrentContext();
    ~Gles2Backend() override;

    const char* name() const override { return "gles2"; }
    bool hasGL() const override { return true; }
    unsigned contextId() const override { return contextId_; }

    void beginFrame(int widthPx, int heightPx) override;
    void endFrame() override;
    void setViewport(int x, int y, int w, int h) override;
    void setScissor(bool enabled, int x, int y, int w, int h) override;
    void clear(const Color4F& color) override;
    unsigned createTexture(int w, int h, PixelFormat format, const void* pixels, bool linear) override;
    void deleteTexture(unsigned texture) override;
    void setTextureFilter(unsigned texture, bool linear) override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;
    unsigned createRenderTarget(unsigned texture) override;
    void deleteRenderTarget(unsigned target) override;
    void bindRenderTarget(unsigned target) override;
    unsigned createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                           const std::vector<std::pair<std::string, int>>& attributes,
                           std::string* errorLog) override;
    void deleteProgram(unsigned program) override;
    void drawTriangles(const DrawState& state, const V3F_C4B_T2F* vertices, std::size_t vertexCount,
                       const uint16_t* indices, std::size_t indexCount) override;
    bool readPixels(int x, int y, int w, int h, uint8_t* out) override;

    // Headless only: drops the GL context and makes a fresh one, as a phone does when the app is paused.
    // Every handle made before becomes invalid. Returns false when no new context could be made.
    bool simulateContextLoss();
    bool isHeadless() const;

    // The context generation that handles made now belong to (0 when no GL back end exists).
    static unsigned currentContextId();

private:
    Gles2Backend();
    struct Egl;
    bool makeHeadlessContext();
    void destroyHeadlessContext();
    bool ensureFrameTarget(int w, int h);
    void resetCachedState();

    std::unique_ptr<Egl> egl_;
    unsigned contextId_ = 0;
    unsigned frameFbo_ = 0, frameTexture_ = 0;
    int frameW_ = 0, frameH_ = 0;
    unsigned vbo_ = 0, ibo_ = 0;
    unsigned boundProgram_ = 0, boundTexture_ = 0;
    BlendFunc boundBlend_{0, 0};
    bool blendKnown_ = false;
};

}  // namespace engine
