/*
 * Implements the drawing interface with empty bodies, so calling code runs its whole path without
 * a GPU. Textures, render targets and programs draw their numbers from one counter, while drawing
 * touches only the draw count inherited from the base class.
 */
#pragma once

#include "engine/render/backend/RenderBackend.h"

namespace engine {

// Draws nothing; counts draw calls and hands out handles so the logic above runs as on a GPU.
class NullBackend : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    bool hasGL() const override { return false; }
    // The generation never changes, so handles made here never go stale.
    unsigned contextId() const override { return 1; }

    void beginFrame(int, int) override {}
    void endFrame() override {}
    void setViewport(int, int, int, int) override {}
    void setScissor(bool, int, int, int, int) override {}
    void clear(const Color4F&) override {}
    // Incrementing first keeps 0 free as the invalid handle: a texture, a target and a program
    // made in turn get 1, 2 and 3. Deleting does not give a number back.
    unsigned createTexture(int, int, PixelFormat, const void*, bool) override { return ++nextHandle_; }
    void deleteTexture(unsigned) override {}
    void setTextureFilter(unsigned, bool) override {}
    void setColorMask(bool, bool, bool, bool) override {}
    unsigned createRenderTarget(unsigned) override { return ++nextHandle_; }
    void deleteRenderTarget(unsigned) override {}
    void bindRenderTarget(unsigned) override {}
    unsigned createProgram(const std::string&, const std::string&,
                           const std::vector<std::pair<std::string, int>>&, std::string*) override {
        return ++nextHandle_;
    }
    void deleteProgram(unsigned) override {}
    void drawTriangles(const DrawState&, const V3F_C4B_T2F*, std::size_t, const uint16_t*,
                       std::size_t) override {
        ++drawCalls_;
    }
    bool readPixels(int, int, int, int, uint8_t*) override { return false; }

private:
    unsigned nextHandle_ = 0;
};

}  // namespace engine
