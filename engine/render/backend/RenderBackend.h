#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Vertex.h"

namespace engine {

class ShaderProgram;

// The one drawing interface under the Renderer. Handles are the back end's own numbers (GL names on gles2);
// 0 is never a valid handle. Every handle belongs to one context generation (contextId()); after a context
// loss the generation changes and objects re-create their handles on next use.
class RenderBackend {
public:
    struct DrawState {
        ShaderProgram* program = nullptr;  // never null when drawing
        unsigned texture = 0;              // 0: no texture bound
        BlendFunc blend;
        float mvp[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    };

    virtual ~RenderBackend() = default;

    virtual const char* name() const = 0;
    // False on the null back end: nothing reaches a GPU.
    virtual bool hasGL() const = 0;
    virtual unsigned contextId() const = 0;

    // Binds the frame's own target (the window, or the headless colour buffer) sized w x h pixels.
    virtual void beginFrame(int widthPx, int heightPx) = 0;
    virtual void endFrame() = 0;
    virtual void setViewport(int x, int y, int w, int h) = 0;
    virtual void setScissor(bool enabled, int x, int y, int w, int h) = 0;
    virtual void clear(const Color4F& color) = 0;
    // Which channels drawing writes.
    virtual void setColorMask(bool red, bool green, bool blue, bool alpha) = 0;

    // pixels: tightly packed rows in the format's layout, the first row at texture coordinate v = 0;
    // null leaves the texture undefined.
    virtual unsigned createTexture(int w, int h, PixelFormat format, const void* pixels, bool linear) = 0;
    virtual void deleteTexture(unsigned texture) = 0;
    // Nearest or linear sampling of an existing texture, its contents kept.
    virtual void setTextureFilter(unsigned texture, bool linear) = 0;

    // An off-screen target drawing into a texture made by createTexture (RGBA8888).
    virtual unsigned createRenderTarget(unsigned texture) = 0;
    virtual void deleteRenderTarget(unsigned target) = 0;
    // 0 binds the frame's own target again.
    virtual void bindRenderTarget(unsigned target) = 0;

    // Compiles and links; 0 and a log text on failure. attributes: name and index bound before linking.
    virtual unsigned createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                   const std::vector<std::pair<std::string, int>>& attributes,
                                   std::string* errorLog) = 0;
    virtual void deleteProgram(unsigned program) = 0;

    // Indexed triangles (indices may be null: then vertices are taken in order as a triangle list).
    virtual void drawTriangles(const DrawState& state, const V3F_C4B_T2F* vertices, std::size_t vertexCount,
                               const uint16_t* indices, std::size_t indexCount) = 0;

    // RGBA rows bottom to top of the bound target; false when there is nothing to read.
    virtual bool readPixels(int x, int y, int w, int h, uint8_t* out) = 0;

    unsigned drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

protected:
    unsigned drawCalls_ = 0;
};

}  // namespace engine
