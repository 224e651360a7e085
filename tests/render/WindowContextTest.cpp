// The back end on a context made by someone else, as the host's window makes it (SDL's off-screen video
// driver stands in for a display).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QG_HAVE_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QG_HAVE_LSAN 1
#endif
#ifdef QG_HAVE_LSAN
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;

namespace {
// The window system's GL driver is loaded and unloaded by SDL inside this test and keeps a few
// blocks for the life of the process; once unloaded they cannot be traced to anything. Our own
// code's allocations are checked by the headless tests, which use no window system.
struct DriverAllocationsNotChecked {
#ifdef QG_HAVE_LSAN
    DriverAllocationsNotChecked() {
        __lsan_disable();
    }
    ~DriverAllocationsNotChecked() {
        __lsan_enable();
    }
#endif
};
}  // namespace

TEST(WindowContext, DrawsIntoTheHostsCurrentContext) {
    [[maybe_unused]] DriverAllocationsNotChecked driver;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 32, 24, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no GLES 2 context from SDL: " << SDL_GetError();
    }
    {
        auto r = Renderer::createGles2ForCurrentContext(32, 24);
        ASSERT_TRUE(r);
        r->setClearColor(Color4F(0, 1, 0, 1));
        r->beginFrame(32, 24);
        r->drawSolidQuad(AffineTransform::makeTranslation(16, 0), Size(16, 24), Color4B(255, 0, 255, 255));
        r->endFrame();
        Image img = r->readPixels();
        ASSERT_EQ(img.getWidth(), 32);
        EXPECT_EQ(img.pixelAt(4, 10), 0x00FF00FFu);
        EXPECT_EQ(img.pixelAt(28, 10), 0xFF00FFFFu);
        EXPECT_EQ(r->drawCallsLastFrame(), 1u);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
